// Measures the figures of tools/ratios.sh for one or more built trees, side by side in one run, and
// prints them as a Markdown table (a column per tree).
//
// usage: node ratios.mjs --cpu N --opencv EXE --present-log SO NAME:BUILD_DIR:WEB_DIR...
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); const v = args[i + 1]; args.splice(i, 2); return v; };
const cpu = option("--cpu"), opencv = option("--opencv"), presentLog = option("--present-log");
const trees = args.map((a) => { const [name, build, web] = a.split(":"); return { name, build, web }; });
const scratch = mkdtempSync(path.join(tmpdir(), "murovant-ratios-"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const note = (text) => process.stderr.write(`ratios: ${text}\n`);
const pinned = (exe, list) => ["taskset", ["-c", cpu, exe, ...list]];

const blurAmounts = [1, 2, 4, 5, 8, 12, 30];
const zooms = [50, 100, 200, 400];

function bench(tree) {
    const filter = "^BM_(ComposeFullFrame/1920/1080|CopyFrame/1920/1080|CanvasStrokeFrame/100/0|" +
                   "CanvasStrokeOnScreen/.*|BoxBlur3Passes/.*|ReplayStillFrame(/.*)?)$";
    const [exe, list] = pinned(path.join(tree.build, "murovant_bench"),
        [`--benchmark_filter=${filter}`, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"]);
    const json = JSON.parse(execFileSync(exe, list, { maxBuffer: 1 << 26, stdio: ["ignore", "pipe", "ignore"],
                                                       env: { ...process.env, MUROVANT_CONTENT_DIR: path.join(tree.build, "content") } }));
    const med = {};
    for (const b of json.benchmarks)
        if (b.aggregate_name === "median") med[b.run_name] = b;
    const ms = (name) => { const b = med[name]; return b.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit]; };
    // A tree's own bench may have the replay at its one stage of 1920 x 1080 unnamed, or no replay at all.
    const optionalMs = (...names) => { const name = names.find((n) => med[n]); return name && ms(name); };
    return {
        full: ms("BM_ComposeFullFrame/1920/1080"), copy: ms("BM_CopyFrame/1920/1080"),
        stroke: med["BM_CanvasStrokeFrame/100/0"].x_copy, strokeMs: ms("BM_CanvasStrokeFrame/100/0"),
        screen: zooms.map((z) => ({ ms: ms(`BM_CanvasStrokeOnScreen/${z}/manual_time`),
                                    ratio: med[`BM_CanvasStrokeOnScreen/${z}/manual_time`].x_copy })),
        blur: blurAmounts.map((a) => ms(`BM_BoxBlur3Passes/1024/${a}`) * 1e6 / (1024 * 1024)),
        replay: optionalMs("BM_ReplayStillFrame/1920/1080/1000", "BM_ReplayStillFrame"),
        replayDense: optionalMs("BM_ReplayStillFrame/2023/1138/1054"),
    };
}

function openCvBlur() {
    const [exe, list] = pinned(opencv, blurAmounts.map(String));
    return execFileSync(exe, list, { encoding: "utf8" }).trim().split("\n").map((l) => JSON.parse(l).ms_per_mp);
}

// An X server of its own at the size, on SDL's software renderer (as the window tests).
async function withXvfb(width, height, fn) {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp", "-noreset"],
                       { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    const display = await new Promise((resolve) => { let t = ""; xvfb.stdio[3].on("data", (d) => { t += d; if (t.includes("\n")) resolve(`:${t.trim()}`); }); });
    const env = { ...process.env, DISPLAY: display, SDL_VIDEODRIVER: "x11", SDL_RENDER_DRIVER: "software", SDL_FRAMEBUFFER_ACCELERATION: "0" };
    try { return await fn(env); } finally { xvfb.kill("SIGTERM"); }
}

function program(tree, env, list) {
    const [exe, pinnedList] = pinned(path.join(tree.build, "murovant"),
        ["--content", path.join(tree.build, "content"), "--data-dir", path.join(scratch, `data-${tree.name}`), ...list]);
    return spawn(exe, pinnedList, { env, stdio: "ignore" });
}
const ended = (child) => new Promise((r) => child.on("exit", r));

// Frames per second while the splash fades in (1 s to 2 s after the start), from the times of the
// frames SDL presented.
async function splashFps(tree) {
    return withXvfb(1920, 1080, async (env) => {
        const runs = [];
        for (let i = 0; i < 3; ++i) {
            const log = path.join(scratch, `presents-${tree.name}-${i}.txt`);
            await ended(program(tree, { ...env, LD_PRELOAD: presentLog, MUROVANT_PRESENT_LOG: log }, ["--stage", "1920x1080", "--run-ms", "3000"]));
            const times = readFileSync(log, "utf8").trim().split("\n").map(Number).filter((t) => t >= 1.05 && t <= 1.95);
            runs.push((times.length - 1) / (times[times.length - 1] - times[0]));
        }
        return median(runs);
    });
}

// Peak memory (VmHWM) of the window program painting twelve strokes on the Berlin wall.
async function paintingPeakMiB(tree, width, height) {
    return withXvfb(width, height, async (env) => {
        const child = program(tree, env, ["--stage", `${width}x${height}`, "--param", "spotId=wall_berlin", "--run-ms", "120000"]);
        const x = (f) => String(Math.round(width * f)), y = (f) => String(Math.round(height * f));
        const xdo = (...a) => spawnSync("xdotool", a, { env });
        await sleep(6000);
        for (let s = 0; s < 12; ++s) {
            xdo("mousemove", x(0.1), y(0.3 + 0.04 * s));
            xdo("mousedown", "1");
            for (let k = 1; k <= 30; ++k) {
                xdo("mousemove", x(0.1 + 0.025 * k), y(0.3 + 0.04 * s + 0.05 * Math.sin(k / 3)));
                await sleep(16);
            }
            xdo("mouseup", "1");
            await sleep(300);
        }
        const status = readFileSync(`/proc/${child.pid}/status`, "utf8");
        child.kill("SIGKILL");
        await ended(child);
        return Number(status.match(/VmHWM:\s+(\d+) kB/)[1]) / 1024;
    });
}

function browserFps(tree, what, width, height, scale = 1) {
    const server = path.join(tree.build, "murovant-server");
    const out = execFileSync("node", [path.join(here, "browser-fps.mjs"), server, tree.web, what, String(width), String(height),
                                      String(scale)], { encoding: "utf8" });
    return JSON.parse(out.trim().split("\n").pop());
}

const results = {};
for (const tree of trees) {
    note(`benchmarks of ${tree.name}`);
    results[tree.name] = { bench: bench(tree) };
}
note("OpenCV's blur");
const cv = openCvBlur();
for (const tree of trees) {
    const r = results[tree.name];
    note(`window and browser figures of ${tree.name}`);
    r.splash = await splashFps(tree);
    r.peak = await paintingPeakMiB(tree, 1920, 1080);
    r.peakSmall = await paintingPeakMiB(tree, 1280, 720);
    r.replay = browserFps(tree, "replay", 1920, 1152);
    r.replaySmall = browserFps(tree, "replay", 800, 480);
    r.replayDense = browserFps(tree, "replay", 1920, 1080, 2);
    r.paintDense = browserFps(tree, "paint", 1920, 1080, 2);
}
rmSync(scratch, { recursive: true, force: true });

const f = (v, d = 1) => v.toFixed(d);
const overBudget = (ms) => (ms === undefined ? "— (not in its bench)" : `${f(ms / (1000 / 60), 2)}x (${f(ms, 1)} ms)`);
const rows = [
    ["full frame 1920 x 1080 over a plain copy of the frame", "≤ 3x",
     (r) => `${f(r.bench.full / r.bench.copy)}x (${f(r.bench.full, 2)} / ${f(r.bench.copy, 3)} ms)`],
    ["live stroke frame (width 40, blur 12) over the copy of its dirty rectangle", "≤ 5x",
     (r) => `${f(r.bench.stroke)}x (${f(r.bench.strokeMs * 1000, 0)} µs)`],
    ...zooms.map((z, i) => [`stroke drawn on screen at zoom ${z / 100}, over the copy of the screen area it changes`, "≤ 3x",
                            (r) => `${f(r.bench.screen[i].ratio)}x (${f(r.bench.screen[i].ms, 3)} ms)`]),
    ...blurAmounts.map((a, i) => [`3-pass blur per megapixel at amount ${a}, over OpenCV's GaussianBlur (1 thread, ${f(cv[i], 2)} ms/MP)`, "≤ 1.0x",
                                  (r) => `${f(r.bench.blur[i] / cv[i], 2)}x (${f(r.bench.blur[i], 2)} ms/MP)`]),
    ["replay of a still, a frame at 1920 x 1080 natively (game and render) over the 16.7 ms of a frame at 60/s", "≤ 1.0x",
     (r) => overBudget(r.bench.replay)],
    ["replay of a still natively on the canvas of pixel ratio 2 (2023 x 1138 at density 1.054)", "≤ 1.0x",
     (r) => overBudget(r.bench.replayDense)],
    ["replay of a still in headless Chromium at 1920 x 1152", "60 frames/s", (r) => `${f(r.replay.fps)} frames/s`],
    ["replay of a still in headless Chromium at 800 x 480", "60 frames/s", (r) => `${f(r.replaySmall.fps)} frames/s`],
    ["replay of a still in headless Chromium at 1920 x 1080 CSS pixels and pixel ratio 2", "60 frames/s",
     (r) => `${f(r.replayDense.fps)} frames/s (canvas ${r.replayDense.canvas.join(" x ")})`],
    ["painting a stroke in headless Chromium at 1920 x 1080 CSS pixels and pixel ratio 2", "60 frames/s",
     (r) => `${f(r.paintDense.fps)} frames/s (canvas ${r.paintDense.canvas.join(" x ")})`],
    ["splash fade-in in the window at 1920 x 1080", "60 frames/s", (r) => `${f(r.splash)} frames/s`],
    ["peak memory of the window program painting at 1920 x 1080", "≤ 200 MB", (r) => `${f(r.peak, 0)} MB`],
    ["peak memory painting at 1920 x 1080 over 1280 x 720 (2.25x the area)", "< 2.25x",
     (r) => `${f(r.peak / r.peakSmall, 2)}x (${f(r.peakSmall, 0)} MB at 1280 x 720)`],
];
const names = trees.map((t) => t.name);
console.log(`| figure | goal | ${names.join(" | ")} |`);
console.log(`|---|---|${names.map(() => "---|").join("")}`);
for (const [what, goal, cell] of rows) console.log(`| ${what} | ${goal} | ${names.map((n) => cell(results[n])).join(" | ")} |`);
console.log(`\nMedians of 5 (benchmarks, OpenCV) or 3 (splash) on core ${cpu}; window on Xvfb with SDL's software renderer.`);

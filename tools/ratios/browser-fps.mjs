// Frames per second of the web edition in Debian's headless Chromium at a viewport of the given size
// (CSS pixels) and pixel ratio, driven by playwright-core from tests/browser: "replay" plays one
// bombing on a still scene (the zooming wall; the bombing's picture is the spot's own, from the packed
// content), "paint" sprays one long stroke in circles on the Berlin wall's paint screen. The page comes
// from the local community server (murovant-server --web). Prints one JSON line: {"what", "width",
// "height", "scale", "canvas" (its device pixels), "fps", "frames"}.
//
// usage: node browser-fps.mjs SERVER_EXE WEB_DIR replay|paint WIDTH HEIGHT [SCALE] [SECONDS]
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../../tests/browser/package.json"));
const { chromium } = require("playwright-core");

const [serverExe, webDir, what, width, height, scale = "1", seconds = "5"] = process.argv.slice(2);
if (!height || !["replay", "paint"].includes(what)) {
    console.error("usage: node browser-fps.mjs SERVER_EXE WEB_DIR replay|paint WIDTH HEIGHT [SCALE] [SECONDS]");
    process.exit(2);
}
const scratch = mkdtempSync(path.join(tmpdir(), "murovant-replay-"));
const data = path.join(scratch, "data");

function startServer() {
    return new Promise((resolve, reject) => {
        const server = spawn(serverExe, ["--port", "0", "--data", data, "--web", webDir], { stdio: ["ignore", "pipe", "inherit"] });
        let out = "";
        server.stdout.on("data", (chunk) => {
            out += chunk;
            const m = out.match(/listening on (http:\/\/[^\s]+)/);
            if (m) resolve({ server, url: m[1].replace(/\/$/, "") });
        });
        server.on("exit", (code) => reject(new Error(`murovant-server ended with ${code}: ${out}`)));
    });
}

const started = await startServer();
const server = started.server;
let browser;
try {
    browser = await chromium.launch({
        executablePath: "/usr/bin/chromium",
        args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    });
    const tab = await browser.newPage({ viewport: { width: Number(width), height: Number(height) }, deviceScaleFactor: Number(scale) });
    const bombings = JSON.stringify([{ id: 1, url: "images/wall_berlin_800.png", spotId: "wall_berlin", username: "ratios" }]);
    const query = new URLSearchParams(what === "replay" ? { mode: "MODE_VIDEO", sound: "false", bombings }
                                                        : { spotId: "wall_berlin", sound: "false" });
    await tab.goto(`${started.url}/play/?${query}`);
    await tab.waitForFunction(() => !document.getElementById("status"), null, { timeout: 120000 });
    // The boot, the start batch, the train package and the screen's fade-in.
    await tab.waitForTimeout(5000);
    const counting = tab.evaluate((ms) => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const canvas = document.querySelector("#murovant");
        const tick = (now) => {
            if (now - start >= ms) resolve({ frames, ms: now - start, canvas: [canvas.width, canvas.height] });
            else { frames++; requestAnimationFrame(tick); }
        };
        requestAnimationFrame(tick);
    }), Number(seconds) * 1000);
    if (what === "paint") {
        // Circles round the middle of the wall, a few pixels a move, until the count is done.
        const cx = Number(width) / 2, cy = Number(height) / 2, r = Math.min(cx, cy) / 3;
        let done = false;
        counting.then(() => { done = true; });
        await tab.mouse.move(cx + r, cy);
        await tab.mouse.down();
        for (let a = 0; !done; a += 0.02) await tab.mouse.move(cx + r * Math.cos(a), cy + r * Math.sin(a));
        await tab.mouse.up();
    }
    const result = await counting;
    console.log(JSON.stringify({ what, width: Number(width), height: Number(height), scale: Number(scale),
                                 canvas: result.canvas, frames: result.frames,
                                 fps: result.frames / (result.ms / 1000) }));
} finally {
    if (browser) await browser.close();
    server.kill("SIGTERM");
    rmSync(scratch, { recursive: true, force: true });
}

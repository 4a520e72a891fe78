// Frames per second of the web edition replaying one bombing on a still scene (the zooming wall), in
// Debian's headless Chromium at a viewport of the given size, driven by playwright-core from
// tests/browser. The page comes from the local community server (murovant-server --web); the bombing's
// picture is the spot's own, from the packed content. Prints one JSON line: {"width", "height", "fps",
// "frames"}.
//
// usage: node browser-replay.mjs SERVER_EXE WEB_DIR WIDTH HEIGHT [SECONDS] [SCREENSHOT]
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../../tests/browser/package.json"));
const { chromium } = require("playwright-core");

const [serverExe, webDir, width, height, seconds = "5", screenshot] = process.argv.slice(2);
if (!height) {
    console.error("usage: node browser-replay.mjs SERVER_EXE WEB_DIR WIDTH HEIGHT [SECONDS] [SCREENSHOT]");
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
    const tab = await browser.newPage({ viewport: { width: Number(width), height: Number(height) }, deviceScaleFactor: 1 });
    const bombings = JSON.stringify([{ id: 1, url: "images/wall_berlin_800.png", spotId: "wall_berlin", username: "ratios" }]);
    const query = new URLSearchParams({ mode: "MODE_VIDEO", sound: "false", bombings });
    await tab.goto(`${started.url}/play/?${query}`);
    await tab.waitForFunction(() => !document.getElementById("status"), null, { timeout: 120000 });
    // The boot, the start batch, the train package and the player's fade-in.
    await tab.waitForTimeout(5000);
    const result = await tab.evaluate((ms) => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const tick = (now) => {
            if (now - start >= ms) resolve({ frames, ms: now - start });
            else { frames++; requestAnimationFrame(tick); }
        };
        requestAnimationFrame(tick);
    }), Number(seconds) * 1000);
    if (screenshot) await tab.screenshot({ path: screenshot });
    console.log(JSON.stringify({ width: Number(width), height: Number(height), frames: result.frames,
                                 fps: result.frames / (result.ms / 1000) }));
} finally {
    if (browser) await browser.close();
    server.kill("SIGTERM");
    rmSync(scratch, { recursive: true, force: true });
}

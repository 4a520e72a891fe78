// What the browser tests share: the real murovant-server serving the built page on a free loopback
// port, Debian's Chromium run headless, and the game's page with everything it logged and fetched.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "../..");
const webDir = process.env.MUROVANT_WEB_DIR || path.join(root, "build/web/web");
const serverExe = process.env.MUROVANT_SERVER || path.join(root, "build/debug/murovant-server");
const goldenDir = path.join(__dirname, "golden");
const mismatchDir = path.join(os.tmpdir(), "murovant-golden");
// Waits are for states, not times: a state that has not come within this is a failure.
const kStateLimitMs = 60000;

// The browser: MUROVANT_CHROMIUM, else chromium on PATH (Debian's is /usr/bin/chromium).
function chromiumPath() {
    if (process.env.MUROVANT_CHROMIUM) return process.env.MUROVANT_CHROMIUM;
    for (const dir of (process.env.PATH || "").split(path.delimiter))
        for (const name of ["chromium", "chromium-browser"]) {
            const file = path.join(dir, name);
            if (fs.existsSync(file)) return file;
        }
    return "/usr/bin/chromium";
}

async function launchBrowser() {
    return chromium.launch({
        executablePath: chromiumPath(),
        args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    });
}

// murovant-server on a free port with a data folder of its own, serving the page folder under /play/.
// lines: its access log ("GET /play/ 200"), as it comes.
async function startServer() {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "murovant-browser-"));
    const child = spawn(serverExe, ["--port", "0", "--data", data, "--web", webDir],
                        { stdio: ["ignore", "pipe", "inherit"] });
    const lines = [];
    const exited = new Promise((resolve) => child.on("exit", resolve));
    const port = await new Promise((resolve, reject) => {
        let rest = "";
        child.stdout.on("data", (chunk) => {
            rest += chunk;
            const parts = rest.split("\n");
            rest = parts.pop();
            for (const line of parts) {
                const listening = /listening on http:\/\/127\.0\.0\.1:(\d+)/.exec(line);
                if (listening) resolve(Number(listening[1]));
                else lines.push(line);
            }
        });
        exited.then((code) => reject(new Error(`murovant-server ended with ${code}`)));
    });
    return {
        port,
        lines,
        // A confirmed account, made through the server's own registration.
        async register(username, password) {
            const form = new URLSearchParams({ "user[username]": username, "user[password]": password,
                                               "user[password_confirmation]": password,
                                               "user[email]": `${username}@example.org` });
            const answer = await fetch(`http://127.0.0.1:${port}/api/v2/register.json`, { method: "POST", body: form });
            if (!answer.ok) throw new Error(`registration: ${answer.status}`);
        },
        // A published bombing of a writer on a spot, uploaded as the game uploads one (paint layer,
        // then the composite picture): the answer of the first upload.
        async publish(username, password, spotId, png) {
            const origin = `http://127.0.0.1:${port}`;
            const login = await fetch(`${origin}/login.json`, {
                method: "POST", body: new URLSearchParams({ "user[username]": username, "user[password]": password }) });
            const { token } = await login.json();
            const upload = async (path, id) => {
                const form = new FormData();
                const fields = { auth_token: token, username, title: "", spotId, id: String(id), isApp: "false",
                                 hideInGallery: "false", is_hardcore: "false", Filename: "bombing_1.png" };
                for (const [name, value] of Object.entries(fields)) form.append(name, value);
                form.append("Filedata", new Blob([png], { type: "application/octet-stream" }), "bombing_1.png");
                const answer = await (await fetch(`${origin}${path}`, { method: "POST", body: form })).json();
                if (answer.error) throw new Error(`upload to ${path}: ${JSON.stringify(answer.error)}`);
                return answer;
            };
            const paint = await upload("/api/v2/bombings.json", 0);
            await upload("/api/v2/bombingUploadMixed.json", paint.id);
            return paint;
        },
        async stop() {
            child.kill("SIGTERM");
            await exited;
            fs.rmSync(data, { recursive: true, force: true });
        },
    };
}

// Resolves when condition() holds (polled); rejects with what was awaited after kStateLimitMs.
async function until(what, condition, page) {
    const started = Date.now();
    for (;;) {
        const value = await condition();
        if (value) return value;
        if (Date.now() - started > kStateLimitMs) throw new Error(`never came: ${what}`);
        await page.waitForTimeout(50);
    }
}

// One page of the game in its own browser context (own localStorage and cache), at a CSS size and
// pixel density; coordinates are CSS pixels of the 800 x 480 design area the tests use.
class Game {
    static async open(browser, url, { width = 800, height = 480, scale = 1, touch = false, context } = {}) {
        const own = context || await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                                          hasTouch: touch });
        const page = await own.newPage();
        const game = new Game(page, own);
        await page.goto(url);
        return game;
    }

    constructor(page, context) {
        this.page = page;
        this.context = context;
        // The game's log lines (it logs through console.warn), console errors, uncaught errors,
        // failed requests and every answer, in order.
        this.logs = [];
        this.errors = [];
        this.responses = [];
        page.on("console", (message) => {
            if (message.type() === "error") this.errors.push(`console error: ${message.text()}`);
            else this.logs.push(message.text());
        });
        page.on("pageerror", (error) => this.errors.push(`page error: ${error.message}`));
        page.on("requestfailed", (request) =>
            this.errors.push(`request failed: ${request.url()} (${request.failure().errorText})`));
        page.on("response", (response) => {
            this.responses.push(response);
            if (response.status() >= 400) this.errors.push(`answer ${response.status()}: ${response.url()}`);
        });
    }

    // Everything that went wrong so far: browser errors, failed requests, error answers, and the
    // game's own ERROR and FATAL lines but the start-up's "OS:" line, which is logged at that level
    // to show in every log viewer.
    problems() {
        const gameErrors = this.logs.filter((line) => /^\s*[\d.]+ (ERROR|FATAL) /.test(line) &&
                                                      !/ - OS: /.test(line));
        return [...this.errors, ...gameErrors];
    }

    // Waits for a game log line matching the pattern, logged after the first `from` lines; returns
    // the number of lines up to it, for the next wait.
    async logged(pattern, from = 0) {
        const index = await until(`a log line ${pattern}`, () => {
            const i = this.logs.findIndex((line, at) => at >= from && pattern.test(line));
            return i >= 0 ? i + 1 : 0;
        }, this.page);
        return index;
    }

    // Waits for the page view of a screen (the game reports one per screen it opens).
    async screen(path, from = 0) {
        return this.logged(new RegExp(`page view ${path.replace(/[/]/g, "\\/")}( |$)`), from);
    }

    // Waits until the canvas has not changed for a second: fades and tweens are over. `ignore` is a CSS
    // rectangle left out, such as a focused field whose caret blinks.
    async settled({ ignore = [0, 0, 0, 0] } = {}) {
        let last = null, same = 0;
        await until("a still picture", async () => {
            const hash = await this.page.evaluate((ignore) => {
                const canvas = document.querySelector("#murovant");
                const scale = canvas.width / canvas.clientWidth;
                const [ix, iy, iw, ih] = ignore.map((v) => v * scale);
                const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
                let h = 0;
                for (let y = 0; y < canvas.height; y++)
                    for (let x = 0; x < canvas.width; x++) {
                        if (x >= ix && x < ix + iw && y >= iy && y < iy + ih) continue;
                        const i = 4 * (y * canvas.width + x);
                        h = (h * 31 + data[i] + 7 * data[i + 1] + 13 * data[i + 2]) | 0;
                    }
                return `${canvas.width}x${canvas.height}:${h}`;
            }, ignore);
            same = hash === last ? same + 1 : 0;
            last = hash;
            return same >= 20;
        }, this.page);
    }

    async click(x, y) {
        await this.page.mouse.click(x, y);
    }

    // A stroke through the points with the mouse, or with one finger (Chromium's touch input).
    async stroke(points, { touch = false } = {}) {
        const steps = [];
        for (let i = 1; i < points.length; i++)
            for (let k = 1; k <= 8; k++)
                steps.push(points[i - 1].map((v, axis) => v + ((points[i][axis] - v) * k) / 8));
        if (!touch) {
            await this.page.mouse.move(...points[0]);
            await this.page.mouse.down();
            for (const [x, y] of steps) await this.page.mouse.move(x, y);
            await this.page.mouse.up();
            return;
        }
        const cdp = await this.context.newCDPSession(this.page);
        const at = ([x, y]) => [{ x, y, id: 1 }];
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(points[0]) });
        for (const point of steps) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(point) });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await cdp.detach();
    }

    // The canvas's pixels under a CSS rectangle (device pixels), as RGBA bytes.
    async pixels(x, y, width, height) {
        return this.page.evaluate(([x, y, width, height]) => {
            const canvas = document.querySelector("#murovant");
            const scale = canvas.width / canvas.clientWidth;
            const image = canvas.getContext("2d").getImageData(Math.round(x * scale), Math.round(y * scale),
                                                                Math.round(width * scale), Math.round(height * scale));
            return Array.from(image.data);
        }, [x, y, width, height]);
    }

    // The page's own state: the canvas's size, and what countSound saw of the sound (its context's
    // state and the buffers started, [when, duration] each).
    async state() {
        return this.page.evaluate(() => {
            const canvas = document.querySelector("#murovant");
            const seen = window.murovantAudioSeen;
            return { canvas: [canvas.width, canvas.height], css: [canvas.clientWidth, canvas.clientHeight],
                     audio: seen ? seen.context ? seen.context.state : "none" : "not counted",
                     started: seen ? seen.started : [] };
        });
    }

    // Waits for that many of the page's animation frames (the game turns once in each).
    async frames(count) {
        await this.page.evaluate((count) => new Promise((done) => {
            const next = () => (--count <= 0 ? done() : requestAnimationFrame(next));
            requestAnimationFrame(next);
        }), count);
    }

    async close() {
        await this.context.close();
    }
}

// Counts what the page does with WebAudio: its context's state and every buffer it starts, with its
// time and length. Added to a browser context before its pages load.
async function countSound(context) {
    await context.addInitScript(() => {
        const seen = { started: [] };
        window.murovantAudioSeen = seen;
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (when) {
            seen.started.push([when, this.buffer.duration]);
            return start.apply(this, arguments);
        };
        // Headless Chromium lets every context run at once, where a user's browser keeps it suspended
        // until the page's first input: the counted context starts suspended as there.
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
            constructor(options) {
                super(options);
                this.suspend();
                seen.context = this;
            }
        };
    });
}

// Compares a PNG picture with a golden one of tests/browser/golden: equal within `tolerance` steps
// per channel, but for `ignore` rectangles ([x, y, w, h] in the picture's pixels). A mismatch leaves
// the picture and its difference in /tmp/murovant-golden; MUROVANT_UPDATE_GOLDEN=1 writes it anew.
async function matchesGolden(browser, name, png, { tolerance = 2, ignore = [] } = {}) {
    const golden = path.join(goldenDir, name);
    if (process.env.MUROVANT_UPDATE_GOLDEN === "1" || !fs.existsSync(golden)) {
        fs.mkdirSync(goldenDir, { recursive: true });
        fs.writeFileSync(golden, png);
        return { ok: true, written: true };
    }
    const page = await browser.newPage();
    try {
        const result = await page.evaluate(async ([actual, expected, tolerance, ignore]) => {
            const decode = async (base64) => {
                const image = new Image();
                image.src = `data:image/png;base64,${base64}`;
                await image.decode();
                const canvas = new OffscreenCanvas(image.width, image.height);
                const context = canvas.getContext("2d");
                context.drawImage(image, 0, 0);
                return context.getImageData(0, 0, image.width, image.height);
            };
            const a = await decode(actual), e = await decode(expected);
            if (a.width !== e.width || a.height !== e.height)
                return { ok: false, why: `size ${a.width}x${a.height}, golden ${e.width}x${e.height}` };
            const diff = new OffscreenCanvas(a.width, a.height);
            const marks = diff.getContext("2d").createImageData(a.width, a.height);
            let differing = 0;
            for (let y = 0; y < a.height; y++)
                for (let x = 0; x < a.width; x++) {
                    if (ignore.some(([ix, iy, iw, ih]) => x >= ix && x < ix + iw && y >= iy && y < iy + ih)) continue;
                    const i = 4 * (y * a.width + x);
                    const worst = Math.max(Math.abs(a.data[i] - e.data[i]), Math.abs(a.data[i + 1] - e.data[i + 1]),
                                           Math.abs(a.data[i + 2] - e.data[i + 2]));
                    if (worst > tolerance) {
                        differing++;
                        marks.data[i] = 255;
                    }
                    marks.data[i + 3] = 255;
                }
            if (differing === 0) return { ok: true };
            diff.getContext("2d").putImageData(marks, 0, 0);
            const blob = await diff.convertToBlob({ type: "image/png" });
            const bytes = new Uint8Array(await blob.arrayBuffer());
            let text = "";
            for (const b of bytes) text += String.fromCharCode(b);
            return { ok: false, why: `${differing} pixels differ`, diff: btoa(text) };
        }, [png.toString("base64"), fs.readFileSync(golden).toString("base64"), tolerance, ignore]);
        if (!result.ok) {
            fs.mkdirSync(mismatchDir, { recursive: true });
            fs.writeFileSync(path.join(mismatchDir, name), png);
            if (result.diff) fs.writeFileSync(path.join(mismatchDir, name.replace(/\.png$/, "-diff.png")),
                                              Buffer.from(result.diff, "base64"));
            result.why += ` (see ${path.join(mismatchDir, name)})`;
        }
        return result;
    } finally {
        await page.close();
    }
}

module.exports = { launchBrowser, startServer, Game, countSound, matchesGolden, until };

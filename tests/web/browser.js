// Runs the browser program in node with a stand-in for the few page objects it uses (a canvas, the
// window's events, localStorage, animation frames, WebAudio), and checks that the game starts, draws
// into the canvas, keeps its store in localStorage, takes the page's input and plays its sound.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const dir = process.argv[2];
const failures = [];
const check = (ok, what) => { console.log(`web browser: ${what}: ${ok ? "ok" : "FAILED"}`); if (!ok) failures.push(what); };

function target() {
    const listeners = {};
    return {
        listeners,
        addEventListener(type, fn) { (listeners[type] = listeners[type] || []).push(fn); },
        removeEventListener(type, fn) { listeners[type] = (listeners[type] || []).filter((f) => f !== fn); },
        fire(type, fields) {
            const event = Object.assign({ type, target: this, preventDefault() { this.prevented = true; },
                                          stopPropagation() {} }, fields);
            for (const fn of listeners[type] || []) fn(event);
            return event;
        },
    };
}

const puts = [];
const canvas = Object.assign(target(), {
    id: "murovant", clientWidth: 640, clientHeight: 400, width: 300, height: 150, style: {},
    getContext: () => ({ putImageData: (image, x, y, dx, dy, dw, dh) => puts.push({ image, dx, dy, dw, dh }) }),
    getBoundingClientRect: () => ({ left: 10, top: 20, width: 640, height: 400 }),
});
const storage = new Map();
const window = Object.assign(target(), {
    location: { origin: "http://127.0.0.1:8765", pathname: "/play/index.html", search: "?sound=false", href: "" },
    localStorage: {
        getItem: (k) => (storage.has(k) ? storage.get(k) : null),
        setItem: (k, v) => storage.set(k, String(v)),
        removeItem: (k) => storage.delete(k),
    },
    open: () => null,
    encodeURIComponent,
    devicePixelRatio: 1,
    matchMedia: () => ({ addEventListener() {} }),
});
const document = Object.assign(target(), {
    querySelector: (s) => (s === "#murovant" ? canvas : null),
    getElementById: () => null,
    fullscreenEnabled: true,
    body: canvas,
});
// Failed requests: the page's server is not here.
class XMLHttpRequest {
    open(method, url) { this.url = url; }
    setRequestHeader() {}
    overrideMimeType() {}
    getAllResponseHeaders() { return ""; }
    send() { setTimeout(() => { this.readyState = 4; this.status = 0; if (this.onerror) this.onerror({}); }, 0); }
    abort() {}
}
// A context that starts suspended, as browsers make it before the user's first input.
const audio = { contexts: 0, rate: 0, sources: [] };
class AudioContext {
    constructor(options) { audio.contexts++; audio.rate = options.sampleRate; this.state = "suspended"; this.destination = {}; }
    get currentTime() { return performance.now() / 1000; }
    resume() { this.state = "running"; return Promise.resolve(); }
    createBuffer(channels, length, rate) {
        const data = Array.from({ length: channels }, () => new Float32Array(length));
        return { duration: length / rate, getChannelData: (c) => data[c] };
    }
    createBufferSource() {
        const source = { connect() {}, start(at) { source.at = at; audio.sources.push(source); } };
        return source;
    }
}
window.AudioContext = AudioContext;
let frames = 0;
Object.assign(globalThis, {
    window, document, XMLHttpRequest, ImageData: class { constructor(data, w, h) { this.data = data; this.width = w; this.height = h; } },
    requestAnimationFrame: (fn) => setTimeout(() => { frames++; fn(performance.now()); }, 1),
    navigator: { userAgent: "node" }, screen: { width: 640, height: 400 },
    matchMedia: window.matchMedia, innerWidth: 640, innerHeight: 400, outerWidth: 640, outerHeight: 400, pageXOffset: 0, pageYOffset: 0,
});
// An error inside the program must not print the whole minified script.
process.on("uncaughtException", (e) => { check(false, "no uncaught error (" + e.message + ")"); process.exit(1); });
window.requestAnimationFrame = globalThis.requestAnimationFrame;

globalThis.Module = {
    wasmBinary: fs.readFileSync(path.join(dir, "murovant-web.wasm")),
    getPreloadedPackage: () => {
        const data = fs.readFileSync(path.join(dir, "murovant-web.data"));
        return data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength);
    },
    murovantParameters: { hardcore: "false" },
    printErr: () => {},
    onAbort: (what) => check(false, "no abort (" + what + ")"),
};
vm.runInThisContext(fs.readFileSync(path.join(dir, "murovant-web.js"), "utf8"), { filename: "murovant-web.js" });

// Waits for the page's state rather than for a time; a program that never gets there fails after a
// minute.
function when(condition, then) {
    const started = Date.now();
    const poll = () => {
        if (condition()) then();
        else if (Date.now() - started > 60000) { check(false, "the program got there"); process.exit(1); }
        else setTimeout(poll, 20);
    };
    poll();
}

when(() => frames > 30 && puts.length > 0, () => {
    check(frames > 30, "animation frames run the game");
    check(canvas.width === 640 && canvas.height === 400, "the canvas takes its laid-out size");
    const full = puts.find((p) => p.dw === 640 && p.dh === 400);
    check(!!full && full.image.width === 640 && full.image.data.length === 640 * 400 * 4, "the stage is put into the canvas");
    const opaque = full && full.image.data[3] === 255 && full.image.data[full.image.data.length - 1] === 255;
    check(!!opaque, "the frame is opaque");
    const keys = [...storage.keys()].filter((k) => k.startsWith("murovant:"));
    check(keys.length > 0 && keys.every((k) => { try { atob(storage.get(k)); return true; } catch (e) { return false; } }),
          "the local store lives in localStorage");
    check(audio.contexts === 1 && audio.rate === 44100 && audio.sources.length === 0,
          "the sound waits for the page's first input");
    const down = window.fire("keydown", { key: " ", code: "Space", keyCode: 32, which: 32 });
    window.fire("keyup", { key: " ", code: "Space", keyCode: 32, which: 32 });
    check(down.prevented === true, "a game key is kept from the page");
    const reload = window.fire("keydown", { key: "r", code: "KeyR", ctrlKey: true, keyCode: 82, which: 82 });
    check(!reload.prevented, "the browser's shortcuts stay the browser's");
    const press = canvas.fire("mousedown", { button: 0, clientX: 110, clientY: 120, screenX: 0, screenY: 0 });
    window.fire("mouseup", { button: 0, clientX: 110, clientY: 120, screenX: 0, screenY: 0 });
    check(press.prevented === true, "a press on the canvas is the game's");
    canvas.clientWidth = 800;
    canvas.clientHeight = 480;
    window.fire("resize", {});
    when(() => puts.some((p) => p.dw === 800 && p.dh === 480), () => {
        check(canvas.width === 800, "a resize reaches the stage");
        check(audio.sources.length === 0, "silence schedules no sound buffer");
        process.exit(failures.length ? 1 : 0);
    });
});

// The web edition as a player meets it: the built page served by the real murovant-server on a free
// loopback port, in Debian's Chromium, reached by host names and a port other than the shipped
// configuration's. Every test fails on a console error, an uncaught error, a failed request, an
// error answer or an ERROR line of the game's log.
"use strict";
const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launchBrowser, startServer, Game, countSound, matchesGolden, until } = require("./murovant");

// Places on the 800 x 480 design area, in CSS pixels of an 800 x 480 page.
const at = {
    career: [625, 187], hallOfFame: [625, 361], menuLogout: [678, 46], spot: [400, 160], back: [37, 49],
    welcomeName: [400, 229], welcomeStart: [400, 283], welcomeLogin: [310, 337],
    loginName: [400, 157], loginPassword: [400, 215], loginButton: [300, 272],
    save: [703, 443], publish: [707, 387], confirm: [285, 278], savedOk: [285, 270], replay: [588, 443],
    leaveOk: [285, 262],
    mute: [762, 10],
};
// The main menu's greeting holds the writer's name (a random one for a new guest); a stage of 960
// device pixels or more shows the big menu, whose greeting lies elsewhere (in device pixels).
const greeting = [340, 34, 290, 26];
const bigGreeting = [400, 40, 880, 100];
// The login dialog's name field.
const nameField = [200, 142, 400, 30];
// The hardcore countdown's bar on the paint toolbar.
const countdownBar = [150, 438, 190, 10];

let server, browser;
before(async () => {
    server = await startServer();
    await server.register("anna", "secret1");
    browser = await launchBrowser();
    // A red bombing in the galleries, under the number the server knows the Berlin Wall by (the
    // galleries ask for spots by number; a bombing the game publishes carries the spot's name, which
    // the server learns to number from the game's configuration).
    const page = await browser.newPage({ viewport: { width: 200, height: 100 } });
    await page.setContent('<body style="margin:0;background:#f00"></body>');
    await server.publish("anna", "secret1", "1", await page.screenshot());
    await page.close();
});
after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
});

// Pixels of a spray stroke in the default colour: clearly red.
function redPixels(rgba) {
    let count = 0;
    for (let i = 0; i < rgba.length; i += 4) if (rgba[i] > 150 && rgba[i + 1] < 90 && rgba[i + 2] < 90) count++;
    return count;
}
// Pixels of the pink of the game's controls.
function pinkPixels(rgba) {
    let count = 0;
    for (let i = 0; i < rgba.length; i += 4) if (rgba[i] > 200 && rgba[i + 1] < 110 && rgba[i + 2] > 100) count++;
    return count;
}

// From the main menu to the paint screen of the career's spot; a screen with the hardcore countdown
// is never still, so there only its page view is awaited.
async function openPaint(game, { tap = (x, y) => game.click(x, y), still = true } = {}) {
    let seen = game.logs.length;
    await tap(...at.career);
    seen = await game.screen("/spotMenu", seen);
    await game.settled();
    await tap(...at.spot);
    await game.screen("/paint", seen);
    if (still) await game.settled();
}

// From the paint screen back to the main menu: leaving is confirmed, then the spot menu is left.
async function leavePaint(game, tap = (x, y) => game.click(x, y)) {
    for (const place of [at.back, at.leaveOk, at.back]) {
        await tap(...place);
        await game.settled();
    }
}

// Horizontal strokes over the wall, enough of it for the save's coverage test.
async function paintWall(game, options) {
    for (let y = 110; y <= 390; y += 14) await game.stroke([[60, y], [740, y]], options);
}

function answered(game, pattern) {
    return game.responses.filter((r) => pattern.test(r.url()));
}

describe("a full round at http://localhost:PORT/play", () => {
    let game, published;
    const origin = () => `http://localhost:${server.port}`;
    before(async () => {
        game = await Game.open(browser, `${origin()}/play`);
    });
    after(async () => game && game.close());

    test("the address without its slash leads to the page, whose files come compressed", async () => {
        const first = game.responses[0];
        assert.equal(first.status(), 301);
        assert.equal(first.headers().location, "/play/");
        assert.equal(game.page.url(), `${origin()}/play/`);
        await game.screen("/mainMenu");
        const files = { "murovant-web.js": "text/javascript; charset=utf-8", "murovant-web.wasm": "application/wasm",
                        "murovant-web.data": "application/octet-stream", "favicon.svg": "image/svg+xml" };
        let transferred = 0;
        for (const response of game.responses) {
            const sizes = await response.request().sizes();
            transferred += sizes.responseBodySize + sizes.responseHeadersSize;
        }
        for (const [name, type] of Object.entries(files)) {
            const [response] = answered(game, new RegExp(`/play/${name.replace(".", "\\.")}`));
            assert.ok(response, `${name} was loaded`);
            assert.equal(response.headers()["content-type"], type, name);
            assert.equal(response.headers()["content-encoding"], "gzip", name);
        }
        console.log(`first page load: ${game.responses.length} answers, ${transferred} bytes transferred`);
    });

    test("the splash comes first, then the main menu", async () => {
        const order = ["page view /startNewApp", "intro done: loading starts", "page view /mainMenu"]
            .map((text) => game.logs.findIndex((line) => line.includes(text)));
        assert.ok(order.every((index, i) => index >= 0 && (i === 0 || index > order[i - 1])), `${order}`);
        await game.settled();
        const shot = await game.page.screenshot();
        const match = await matchesGolden(browser, "main-menu.png", shot, { ignore: [greeting] });
        assert.ok(match.ok, match.why);
    });

    test("a login goes to the page's own server", async () => {
        await game.click(...at.menuLogout);
        await game.settled();
        await game.click(...at.welcomeLogin);
        // The dialog opens with the caret blinking in its name field.
        await game.settled({ ignore: nameField });
        await game.click(...at.loginName);
        await game.page.keyboard.type("anna");
        await game.click(...at.loginPassword);
        await game.page.keyboard.type("secret1");
        const login = game.page.waitForResponse((r) => r.url().endsWith("/login.json"));
        await game.click(...at.loginButton);
        const answer = await login;
        assert.equal(answer.url(), `${origin()}/login.json`);
        assert.ok((await answer.json()).token, "the server logged the writer in");
        await game.settled();
    });

    test("a stroke with the mouse leaves paint on the wall", async () => {
        await openPaint(game);
        assert.equal(pinkPixels(await game.pixels(...countdownBar)), 0, "no countdown outside hardcore");
        const before = redPixels(await game.pixels(40, 90, 720, 320));
        await paintWall(game);
        await game.settled();
        const painted = redPixels(await game.pixels(40, 90, 720, 320));
        assert.ok(painted - before > 50000, `${before} red pixels before, ${painted} after`);
    });

    test("the replay after painting shows the bombing", async () => {
        const seen = game.logs.length;
        await game.click(...at.replay);
        await game.screen("/paint/showVideo", seen);
        await game.frames(90);
        assert.ok(redPixels(await game.pixels(0, 0, 800, 480)) > 5000, "the painting is in the scene");
        await game.click(...at.back);
        await game.screen("/paint", seen);
        await game.settled();
    });

    test("publishing uploads both pictures to the page's server", async () => {
        await game.click(...at.save);
        await game.settled();
        await game.click(...at.publish);
        await game.settled();
        const mixed = game.page.waitForResponse((r) => r.url().endsWith("/api/v2/bombingUploadMixed.json"));
        await game.click(...at.confirm);
        assert.equal((await mixed).status(), 200);
        const [paint] = answered(game, /\/api\/v2\/bombings\.json$/);
        assert.equal(paint.url(), `${origin()}/api/v2/bombings.json`);
        published = (await paint.json()).id;
        assert.ok(published > 0, "the server made the bombing");
        await game.settled();
        await game.click(...at.savedOk);
        await game.settled();
    });

    test("the hall of fame shows the published bombing with the pictures from the server", async () => {
        await leavePaint(game);
        const seen = game.logs.length;
        const gallery = game.page.waitForResponse((r) => r.url().includes("/api/v2/bombings.json?"));
        const picture = game.page.waitForResponse((r) => /\/pictures\/\d+\//.test(r.url()));
        await game.click(...at.hallOfFame);
        await game.screen("/hallOfFame", seen);
        const { bombings } = await (await gallery).json();
        assert.ok(bombings.some((b) => b.id === published), `bombing ${published} is among ${bombings.map((b) => b.id)}`);
        const answer = await picture;
        assert.equal(answer.status(), 200);
        assert.ok(answer.url().startsWith(`${origin()}/pictures/`), answer.url());
        await game.settled();
        assert.ok(redPixels(await game.pixels(0, 80, 800, 340)) > 500, "the bombing's picture is shown");
        assert.deepEqual(game.problems(), []);
    });
});

describe("at http://127.0.0.1:PORT/play/ with a finger", () => {
    let game;
    before(async () => {
        game = await Game.open(browser, `http://127.0.0.1:${server.port}/play/`, { touch: true });
    });
    after(async () => game && game.close());

    test("a stroke with one finger leaves paint, and the galleries come from this origin", async () => {
        await game.screen("/mainMenu");
        await game.settled();
        const tap = (x, y) => game.page.touchscreen.tap(x, y);
        await openPaint(game, { tap });
        const before = redPixels(await game.pixels(40, 90, 720, 320));
        await game.stroke([[100, 150], [400, 300], [700, 150]], { touch: true });
        await game.settled();
        const painted = redPixels(await game.pixels(40, 90, 720, 320));
        assert.ok(painted - before > 2000, `${before} red pixels before, ${painted} after`);

        await leavePaint(game, tap);
        const gallery = game.page.waitForResponse((r) => r.url().includes("/api/v2/bombings.json?"));
        await tap(...at.hallOfFame);
        assert.ok((await gallery).url().startsWith(`http://127.0.0.1:${server.port}/api/v2/bombings.json?`));
        await game.settled();
        assert.deepEqual(game.problems(), []);
    });
});

describe("a reload", () => {
    let game;
    before(async () => {
        const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
        await countSound(context);
        game = await Game.open(browser, `http://localhost:${server.port}/play/?sound=true`, { context });
    });
    after(async () => game && game.close());

    test("sound waits for the first click, then plays piece after piece", async () => {
        await game.screen("/mainMenu");
        await game.settled();
        let state = await game.state();
        assert.equal(state.audio, "suspended");
        assert.equal(state.started.length, 0);
        await game.click(...at.menuLogout);
        await game.settled();
        state = await game.state();
        assert.equal(state.audio, "running");
        assert.ok(state.started.length > 10, `${state.started.length} buffers started`);
        assert.ok(state.started.every(([when], i) => i === 0 || when >= state.started[i - 1][0] + state.started[i - 1][1] - 1e-6),
                  "no buffer overlaps the one before");
    });

    test("keeps the guest's name and the mute", async () => {
        let seen = game.logs.length;
        await game.page.mouse.click(...at.welcomeName, { clickCount: 3 });
        await game.page.keyboard.press("Control+A");
        await game.page.keyboard.type("Spray Ghost");
        await game.click(...at.welcomeStart);
        seen = await game.screen("/mainMenu", seen);
        await game.settled();
        const name = await game.pixels(...greeting);
        await game.click(...at.mute);
        await game.settled();
        const muted = await game.pixels(730, 0, 70, 22);
        const after = (await game.state()).started.length;
        await game.frames(120);
        assert.equal((await game.state()).started.length, after, "muted music schedules no sound");

        const servedBefore = server.lines.length;
        await game.page.reload();
        await game.screen("/mainMenu");
        await game.settled();
        assert.deepEqual(await game.pixels(...greeting), name, "the greeting names the same writer");
        assert.deepEqual(await game.pixels(730, 0, 70, 22), muted, "the music bar shows the mute");
        const again = server.lines.slice(servedBefore);
        assert.deepEqual(again.filter((line) => /murovant-web\./.test(line)), [],
                         `the versioned files came from the cache: ${again.join(", ")}`);

        await game.click(100, 300);
        await game.frames(120);
        const state = await game.state();
        assert.equal(state.audio, "running");
        assert.equal(state.started.length, 0, "silence schedules no sound");
        assert.deepEqual(game.problems(), []);
    });
});

describe("a dense screen and a start parameter", () => {
    test("at a pixel ratio of 2 the stage has the screen's pixels, and hardcoreMode starts the countdown", async () => {
        const game = await Game.open(browser, `http://localhost:${server.port}/play/?hardcoreMode=true`, { scale: 2 });
        try {
            await game.screen("/mainMenu");
            await game.settled();
            assert.deepEqual((await game.state()).canvas, [1600, 960]);
            const shot = await game.page.screenshot();
            const match = await matchesGolden(browser, "main-menu-dpr2.png", shot,
                                              { ignore: [bigGreeting] });
            assert.ok(match.ok, match.why);
            await openPaint(game, { still: false });
            // The toolbar shows the bar once the screen has faded in.
            await until("the countdown's bar", async () => pinkPixels(await game.pixels(...countdownBar)) > 1000,
                        game.page);
            assert.deepEqual(game.problems(), []);
        } finally {
            await game.close();
        }
    });
});

describe("a screen denser than the pixel budget", () => {
    test("draws at the density that fits 1920 x 1200 device pixels, takes presses where they are and refits on a resize", async () => {
        // 800 x 480 CSS pixels at 4 would be 3200 x 1920; sqrt(2304000 / 384000) = 2.449 fits.
        const game = await Game.open(browser, `http://localhost:${server.port}/play/`, { scale: 4 });
        try {
            await game.screen("/mainMenu");
            await game.settled();
            assert.deepEqual((await game.state()).canvas, [1959, 1175]);
            // At this height the toolbar shows the countdown's bar outside hardcore too (as main's build
            // does at a pixel ratio of 2), so the paint screen is never still.
            await openPaint(game, { still: false });
            const band = [150, 225, 500, 30], below = [150, 300, 500, 30];
            await until("the wall faded in", async () => {
                const rgba = await game.pixels(...band);
                return rgba.reduce((sum, v, i) => (i % 4 === 0 ? sum + v : sum), 0) / (rgba.length / 4) > 120;
            }, game.page);
            await game.stroke([[200, 240], [600, 240]]);
            await game.frames(30);
            assert.ok(redPixels(await game.pixels(...band)) > 20000, "the stroke lies under the mouse's way");
            assert.equal(redPixels(await game.pixels(...below)), 0, "and nowhere else");
            // 1024 x 600 at 4: sqrt(2304000 / 614400) = 1.936.
            await game.page.setViewportSize({ width: 1024, height: 600 });
            await until("the canvas refitted", async () => (await game.state()).canvas.join() === "1982,1161",
                        game.page);
            assert.deepEqual(game.problems(), []);
        } finally {
            await game.close();
        }
    });
});

describe("the page around the game", () => {
    test("keeps the keys and presses the game takes, leaves the browser its shortcuts, and follows a resize", async () => {
        const game = await Game.open(browser, `http://localhost:${server.port}/play/`);
        try {
            await game.screen("/mainMenu");
            await game.settled();
            // What the page saw of each event after the game had it.
            await game.page.evaluate(() => {
                window.murovantPrevented = [];
                for (const type of ["keydown", "mousedown"])
                    window.addEventListener(type, (event) => window.murovantPrevented.push(
                        `${type} ${event.key || event.button} ${event.defaultPrevented}`));
            });
            await game.page.keyboard.press("Space");
            await game.page.keyboard.press("Control+C");
            await game.page.mouse.click(100, 300);
            assert.deepEqual(await game.page.evaluate(() => window.murovantPrevented),
                             ["keydown   true", "keydown Control false", "keydown C false", "mousedown 0 true"]);

            await game.page.setViewportSize({ width: 1024, height: 600 });
            await until("the stage at the new size", async () => (await game.state()).canvas.join() === "1024,600",
                        game.page);
            await game.settled();
            assert.deepEqual(game.problems(), []);
        } finally {
            await game.close();
        }
    });
});

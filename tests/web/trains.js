// Loads the web edition in Debian's Chromium from a plain file server, and checks that the page's load
// fetches no train package and no spot picture, and that picking a spot fetches its train package
// from content/ beside the page. Prints what the page's load transferred.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require(path.join(__dirname, "../browser/node_modules/playwright-core"));

const dir = process.argv[2];
const failures = [];
const check = (ok, what) => {
    console.log(`web trains: ${what}: ${ok ? "ok" : "FAILED"}`);
    if (!ok) failures.push(what);
};
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

// The page's folder under /play/, as the local community server serves it; anything else is missing.
const server = http.createServer((req, res) => {
    const own = new URL(req.url, "http://x").pathname.replace(/^\/play\//, "/");
    const file = path.join(dir, decodeURIComponent(own));
    const target = file.endsWith(path.sep) ? path.join(file, "index.html") : file;
    const found = req.url.startsWith("/play/") && target.startsWith(dir) && fs.existsSync(target) &&
                  !fs.statSync(target).isDirectory();
    if (!found) {
        res.writeHead(404).end();
        return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(target)] || "application/octet-stream" });
    fs.createReadStream(target).pipe(res);
});

(async () => {
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    const page = `http://127.0.0.1:${server.address().port}/play/`;
    const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
    try {
        const tab = await browser.newPage({ viewport: { width: 800, height: 480 } });
        const requests = [];
        let loaded = 0;
        tab.on("requestfinished", async (request) => {
            requests.push(request.url());
            const sizes = await request.sizes().catch(() => null);
            if (sizes) loaded += sizes.responseBodySize + sizes.responseHeadersSize;
        });
        await tab.goto(page);
        // The main menu is up once its career button shows (pink at 510, 176 of the 800 x 480 stage).
        await tab.waitForFunction(() => {
            const canvas = document.querySelector("#murovant");
            if (!canvas || canvas.width < 800) return false;
            const [r, g, b] = canvas.getContext("2d").getImageData(510, 176, 1, 1).data;
            return r > 200 && g < 120 && b > 90 && b < 180;
        }, null, { timeout: 60000, polling: 200 });
        const onLoad = requests.slice();
        console.log(`web trains: the page's load transferred ${loaded} bytes in ${onLoad.length} requests`);
        check(onLoad.some((u) => u.endsWith("murovant-web.data")), "the start's content comes with the page");
        check(!onLoad.some((u) => u.includes("/content/")), "no train package or spot picture comes with it");

        // Career, then the first card, once the spot menu has faded in: its train package is fetched
        // from beside the page.
        await tab.mouse.click(620, 186);
        let answer = null;
        for (let tries = 0; tries < 20 && !answer; ++tries) {
            await tab.mouse.click(400, 160);
            answer = await tab.waitForResponse((r) => r.url().includes("/play/content/trains/wall_berlin.mvp"),
                                               { timeout: 1000 }).catch(() => null);
        }
        check(answer !== null && answer.status() === 200, "picking a spot fetches its train package");
        check(!requests.some((u) => u.includes("/content/trains/") && !u.includes("wall_berlin.mvp")),
              "and no other");
    } finally {
        await browser.close();
        server.close();
    }
    process.exit(failures.length ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });

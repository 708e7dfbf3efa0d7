// What configure.html weighs and how soon it answers: its bytes, split into the page's own text,
// the languages' catalogs, the module's JavaScript and its WebAssembly (by section), and the time
// from the start of its load to the helper's first answer in the system's headless Chromium, the
// median of a few loads.
// Usage: node bench/pageBench.mjs build/native/configure.html
import { readFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium } from "../tests/browser/chromium.mjs";

const pageFile = process.argv[2];
const html = readFileSync(pageFile);
const text = html.toString("latin1");
const embedded = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(text);
if (!embedded) throw new Error(pageFile + ": holds no embedded WebAssembly module");
const wasm = Buffer.from(embedded[1], "base64");
const moduleStart = text.lastIndexOf("<script>", embedded.index) + "<script>".length;
const moduleEnd = text.indexOf("</script>", embedded.index);
// The languages' catalogs, compressed, in the page's own script.
const catalogs = /const catalogs = \[.*?\];/s.exec(text)?.[0] ?? "";

// The module's sections, by the numbers the WebAssembly format gives them.
const sectionNames = ["custom", "type", "import", "function", "table", "memory", "global", "export",
                      "start", "element", "code", "data", "data count", "tag"];
const sections = new Map();
const leb = at => {
  let value = 0, shift = 0, byte;
  do { byte = wasm[at++]; value += (byte & 0x7f) * 2 ** shift; shift += 7; } while (byte & 0x80);
  return [value, at];
};
for (let at = 8; at < wasm.length;) {
  const id = wasm[at];
  const [size, body] = leb(at + 1);
  const name = sectionNames[id] ?? "section " + id;
  sections.set(name, (sections.get(name) ?? 0) + body - at + size);
  at = body + size;
}

// The time to the first answer: from the start of the page's load to when it says it is ready,
// the helper having answered its first question (the tables it lists) and the page showing its
// answers; then one question more.
const scratch = mkdtempSync(path.join(tmpdir(), "quendril-page-bench-"));
const browser = await launchChromium(scratch);
const loads = [];
const answers = [];
try {
  for (let run = 0; run < 7; ++run) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      new MutationObserver((changes, observer) => {
        if (document.body?.dataset.ready !== "true") return;
        window.quendrilReadyAt = performance.now();
        observer.disconnect();
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
    });
    await page.goto(pathToFileURL(path.resolve(pageFile)).href);
    await page.waitForSelector("body[data-ready=true]");
    loads.push(await page.evaluate(() => window.quendrilReadyAt));
    answers.push(await page.evaluate(() => {
      const start = performance.now();
      window.quendril.hash("WEAPON_PISTOL");
      return performance.now() - start;
    }));
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const rows = [
  ["configure.html", html.length],
  ["  the page's own HTML, CSS and JavaScript", html.length - (moduleEnd - moduleStart) - catalogs.length],
  ["  the languages' catalogs, compressed", catalogs.length],
  ["  the module's JavaScript", moduleEnd - moduleStart - embedded[1].length],
  ["  the module's WebAssembly, in base64", embedded[1].length],
  ["WebAssembly module", wasm.length],
  ...[...sections].map(([name, size]) => ["  " + name + " section", size]),
];
for (const [what, bytes] of rows) console.log(what.padEnd(44) + String(bytes).padStart(9) + " bytes");
console.log("time to the first answer after load".padEnd(44) + median(loads).toFixed(1).padStart(9) + " ms (median of " + loads.length + ")");
console.log("a hash looked up, once loaded".padEnd(44) + median(answers).toFixed(2).padStart(9) + " ms");
console.log(JSON.stringify({
  page: { bytes: html.length, catalogBytes: catalogs.length, firstAnswerMs: median(loads), hashMs: median(answers) },
  module: { bytes: wasm.length, sections: Object.fromEntries(sections) },
}));

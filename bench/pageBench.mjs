// What configure.html weighs and how soon it answers, beside another build of it (the page as it
// was): each page's bytes, split into the page's own text, its module's script and WebAssembly
// (by section), the languages' catalogs and, where the page carries it compressed, its own
// script; and the time from the start of its load to the helper's first answer in the system's
// headless Chromium, the median of loads taken in turn from each page.
// Usage: node bench/pageBench.mjs build/native/configure.html [the/page/as/it/was.html]
import { readFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { gunzipSync } from "node:zlib";
import { launchChromium } from "../tests/browser/chromium.mjs";

// Z85 as the page writes it: each 5 characters 4 bytes, the last of them filling past size.
function z85Decoded(size, text) {
  const alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
  const bytes = Buffer.alloc(text.length / 5 * 4);
  for (let at = 0; at < text.length; at += 5) {
    let value = 0;
    for (let i = at; i < at + 5; ++i) value = value * 85 + alphabet.indexOf(text[i]);
    bytes.writeUInt32BE(value, at / 5 * 4);
  }
  return bytes.subarray(0, size);
}

// A page's parts: [what, bytes in the page, bytes once inflated], and its WebAssembly.
function partsOf(pageFile) {
  const html = readFileSync(pageFile);
  const text = html.toString("latin1");
  const packed = /const parts = Promise\.all\(\[(.*?)\]\.map\(inflated\)\)/s.exec(text);
  if (packed) {
    // Each part gzipped, [its size, in Z85] (embedModule.cmake).
    const names = ["the module's script", "the module's WebAssembly", "the languages' catalogs",
                   "the page's own script"];
    const parts = [...packed[1].matchAll(/\[(\d+), "([^"]*)"\]/g)].map(([, size, z85], at) =>
      [names[at], z85.length, gunzipSync(z85Decoded(Number(size), z85))]);
    const inPage = parts.reduce((sum, [, size]) => sum + size, 0);
    return {
      bytes: html.length,
      rows: [["the page's HTML, CSS and loader", html.length - inPage, html.length - inPage],
             ...parts.map(([what, size, bytes]) => [what, size, bytes.length])],
      wasm: parts[1][2],
    };
  }
  // The module's script with its WebAssembly in base64, and each catalog gzipped in base64.
  const embedded = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(text);
  if (!embedded) throw new Error(pageFile + ": holds no WebAssembly module");
  const wasm = Buffer.from(embedded[1], "base64");
  const moduleStart = text.lastIndexOf("<script>", embedded.index) + "<script>".length;
  const moduleEnd = text.indexOf("</script>", embedded.index);
  const catalogs = /const catalogs = \[.*?\];/s.exec(text)?.[0] ?? "";
  const inflatedCatalogs = [...catalogs.matchAll(/"([A-Za-z0-9+/=]{8,})"/g)]
    .reduce((sum, [, base64]) => sum + gunzipSync(Buffer.from(base64, "base64")).length, 0);
  const own = html.length - (moduleEnd - moduleStart) - catalogs.length;
  const script = moduleEnd - moduleStart - embedded[1].length;
  return {
    bytes: html.length,
    rows: [["the page's HTML, CSS and loader", own, own], ["the module's script", script, script],
           ["the module's WebAssembly", embedded[1].length, wasm.length],
           ["the languages' catalogs", catalogs.length, inflatedCatalogs]],
    wasm,
  };
}

// The module's sections, by the numbers the WebAssembly format gives them.
function sectionsOf(wasm) {
  const names = ["custom", "type", "import", "function", "table", "memory", "global", "export",
                 "start", "element", "code", "data", "data count", "tag"];
  const sections = new Map();
  const leb = at => {
    let value = 0, shift = 0, byte;
    do { byte = wasm[at++]; value += (byte & 0x7f) * 2 ** shift; shift += 7; } while (byte & 0x80);
    return [value, at];
  };
  for (let at = 8; at < wasm.length;) {
    const [size, body] = leb(at + 1);
    const name = names[wasm[at]] ?? "section " + wasm[at];
    sections.set(name, (sections.get(name) ?? 0) + body - at + size);
    at = body + size;
  }
  return sections;
}

// The time to the first answer: from the start of the page's load to when it says it is ready,
// the helper having answered its first question (the tables it lists) and the page showing its
// answers; then one question more. The pages take turns, so that the machine's load falls on both.
async function timesOf(pageFiles, loads) {
  const scratch = mkdtempSync(path.join(tmpdir(), "quendril-page-bench-"));
  const browser = await launchChromium(scratch);
  const times = pageFiles.map(() => ({ firstAnswer: [], hash: [] }));
  try {
    for (let run = 0; run < loads; ++run) {
      for (const [at, pageFile] of pageFiles.entries()) {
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
        times[at].firstAnswer.push(await page.evaluate(() => window.quendrilReadyAt));
        times[at].hash.push(await page.evaluate(() => {
          const start = performance.now();
          window.quendril.hash("WEAPON_PISTOL");
          return performance.now() - start;
        }));
        await page.close();
      }
    }
  } finally {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  return times.map(({ firstAnswer, hash }) => ({ firstAnswerMs: median(firstAnswer), hashMs: median(hash) }));
}

const pageFiles = process.argv.slice(2, 4);
const pages = pageFiles.map(partsOf);
const loads = 21;
const times = await timesOf(pageFiles, loads);
const columns = ["this page", "the page as it was"].slice(0, pages.length);
const cell = value => (value === undefined ? "" : String(value)).padStart(22);
console.log("".padEnd(36) + columns.map(cell).join(""));
console.log("".padEnd(36) + columns.map(() => cell("in page / inflated")).join(""));
const row = (what, values) => console.log(what.padEnd(36) + values.map(cell).join(""));
row("configure.html, bytes", pages.map(page => page.bytes));
const partNames = [...new Set(pages.flatMap(page => page.rows.map(([what]) => what)))];
for (const what of partNames) {
  row("  " + what, pages.map(page => {
    const found = page.rows.find(([name]) => name === what);
    return found && found[1] + " / " + found[2];
  }));
}
const sections = pages.map(page => sectionsOf(page.wasm));
for (const name of new Set(sections.flatMap(s => [...s.keys()]))) {
  row("  WebAssembly's " + name + " section", sections.map(s => s.get(name)));
}
row("time to the first answer, ms", times.map(t => t.firstAnswerMs.toFixed(1)));
row("a hash looked up once loaded, ms", times.map(t => t.hashMs.toFixed(2)));
console.log("(the times: medians of " + loads + " loads of each, taken in turn)");
console.log(JSON.stringify(pages.map((page, at) => ({
  page: columns[at], bytes: page.bytes, parts: Object.fromEntries(page.rows.map(([what, size, inflated]) => [what, { size, inflated }])),
  ...times[at], module: { bytes: page.wasm.length, sections: Object.fromEntries(sections[at]) },
}))));

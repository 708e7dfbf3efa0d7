// The README's picture of the default run, rendered by the system's headless Chromium: the
// draw, the disabled weapon select and the holster are there to be seen, in their colours.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";
import { useChromium } from "./chromium.mjs";

const picture = process.env.QUENDRIL_PICTURE;
const chromium = useChromium("quendril-picture-");

// The colour of the rendered image at a point, read back from a screenshot.
async function colourAt(page, shot, x, y) {
  return page.evaluate(async (data, x, y) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
  }, shot, Math.round(x), Math.round(y));
}

function rgb(hex) {
  return [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
}

test("the default run's picture shows the draw, the disabled weapon select and the holster", async () => {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1200, height: 420, deviceScaleFactor: 1 });
  await page.goto(pathToFileURL(picture).href);
  // What is not well-formed XML shows the browser's parser error instead of the picture.
  assert.equal(await page.evaluate(() => document.documentElement.localName), "svg");
  assert.equal(await page.$("parsererror"), null);

  const shot = await page.screenshot({ encoding: "base64" });
  const expected = [
    ['rect[data-lane="sequence"][data-kind="draw"]', "the draw"],
    ['rect[data-lane="weapon-select"][data-state="disabled"]', "weapon select disabled"],
    ['rect[data-lane="sequence"][data-kind="holster"]', "the holster"],
    ['rect[data-lane="hotkey"]', "the hotkey held"],
  ];
  for (const [selector, what] of expected) {
    const bar = await page.$(selector);
    assert.ok(bar, `${what}: no ${selector}`);
    const { x, y, width, height, fill } = await bar.evaluate(element => {
      const box = element.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height,
               fill: element.getAttribute("fill") };
    });
    assert.ok(width >= 8 && height >= 20, `${what} is drawn ${width} by ${height}`);
    // Right of the middle, clear of the label at its left end.
    const seen = await colourAt(page, shot, x + width * 0.7, y + height / 3);
    const wanted = rgb(fill);
    assert.ok(seen.every((value, i) => Math.abs(value - wanted[i]) <= 8),
              `${what}: ${seen} on screen, ${wanted} drawn`);
  }
});

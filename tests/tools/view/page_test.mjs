// Opens a page of Marlune_view in headless Chromium and checks it as a person
// would: no script error, a drawn 3-D view, and a frame slider that changes
// the frame shown and the energy marked.
// usage: node page_test.mjs page.html screenshot.png
// Exit status 0: passed; 1: failed; 77: skipped (no browser on this machine).
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const SKIPPED = 77;
const CHROMIUM = '/usr/bin/chromium';
const [pagePath, screenshotPath] = process.argv.slice(2);
const failures = [];
const check = (condition, message) => { if (!condition) failures.push(message); };

if (!existsSync(CHROMIUM)) {
  console.log(`SKIPPED: no browser at ${CHROMIUM} (Debian package chromium); the page was not tested in a browser`);
  process.exit(SKIPPED);
}
// playwright-core is installed with the page's packages (npm ci in the build tree).
const require = createRequire(join(process.env.MARLUNE_VIEW_JS_DIR || '.', 'package.json'));
const { chromium } = require('playwright-core');

const profile = mkdtempSync(join(tmpdir(), 'marlune-view-profile-'));
// A new, empty profile (user data directory) for this run only.
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: CHROMIUM,
  headless: true,
  viewport: { width: 1280, height: 1000 },
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(`console error: ${message.text()}`); });
  const requests = [];
  page.on('request', (request) => { if (!request.url().startsWith('file:') && !request.url().startsWith('data:')) requests.push(request.url()); });

  await page.goto('file://' + resolve(pagePath));
  await page.waitForFunction(() => window.marluneView && window.marluneView.ready, null, { timeout: 60000 });

  const state = () => page.evaluate(() => {
    const marker = document.querySelector('#energy-plot .marker');
    return {
      frame: document.getElementById('frame-number').textContent,
      energy: document.getElementById('frame-energy').textContent,
      markerX: marker.getAttribute('cx'), markerY: marker.getAttribute('cy'),
      markedFrame: marker.getAttribute('data-frame'),
      dotBracket: document.getElementById('dot-bracket').textContent,
      arcs: document.querySelectorAll('#arc-diagram rect').length,
      frames: Number(document.getElementById('slider').max),
    };
  });
  const viewerShot = () => page.locator('#viewer').screenshot();
  // Distinct colours and the share of pixels that are not the white background.
  const pixelsOf = (png) => page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width; canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let drawn = 0;
    for (let i = 0; i < data.length; i += 4) {
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      if (data[i] < 245 || data[i + 1] < 245 || data[i + 2] < 245) ++drawn;
    }
    return { colours: colours.size, drawnShare: drawn / (data.length / 4) };
  }, png.toString('base64'));

  const first = await state();
  const firstShot = await viewerShot();
  const firstPixels = await pixelsOf(firstShot);
  check(first.frames > 2, `the slider should span the frames, max is ${first.frames}`);
  check(first.frame.startsWith('frame 1 /'), `the first frame should be shown first, not "${first.frame}"`);
  check(first.markedFrame === '1', `the energy plot should mark frame 1, not ${first.markedFrame}`);
  check(firstPixels.colours > 20 && firstPixels.drawnShare > 0.002,
    `the 3-D view looks blank: ${firstPixels.colours} colours, ${(100 * firstPixels.drawnShare).toFixed(2)}% drawn`);
  check(first.arcs > 0, 'the arc diagram shows no nucleotide');

  const target = Math.floor(first.frames / 2) + 1;
  await page.locator('#slider').fill(String(target));
  const moved = await state();
  const movedShot = await viewerShot();
  check(moved.frame.startsWith(`frame ${target} /`), `after the slider moved to ${target} the page shows "${moved.frame}"`);
  check(moved.markedFrame === String(target), `after the slider moved the energy plot marks frame ${moved.markedFrame}`);
  check(moved.markerX !== first.markerX, 'the energy marker did not move along the frames');
  const energies = await page.evaluate((f) => JSON.parse(document.getElementById('run-data').textContent).trajectories[0].energies[f - 1], target);
  check(moved.energy === energies.toFixed(3), `frame ${target} shows energy ${moved.energy}, its frame holds ${energies}`);
  check(!movedShot.equals(firstShot), 'the 3-D view did not change with the frame');

  await page.locator('#play').click();
  await page.waitForTimeout(800);
  await page.locator('#play').click();
  const played = await state();
  check(played.frame !== moved.frame, `play did not advance the frames (still "${played.frame}")`);

  if (await page.locator('#trajectory').isVisible()) {
    await page.locator('#trajectory').selectOption('1');
    const second = await state();
    const frames = await page.evaluate(() => JSON.parse(document.getElementById('run-data').textContent).trajectories[1].frames);
    check(second.frames === frames, `the second trajectory has ${frames} frames, the slider spans ${second.frames}`);
    check(second.frame.endsWith(`/ ${frames}`), `the second trajectory shows "${second.frame}"`);
    await page.locator('#trajectory').selectOption('0');
  }

  if (screenshotPath) {
    await page.locator('#slider').fill(String(Math.ceil(0.75 * first.frames)));
    await page.locator('#fit').click();
    await page.screenshot({ path: screenshotPath, fullPage: true });
  }
  check(errors.length === 0, 'script errors:\n  ' + errors.join('\n  '));
  check(requests.length === 0, 'the page asked the network for:\n  ' + requests.join('\n  '));
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}

if (failures.length) {
  console.log('FAILED:\n- ' + failures.join('\n- '));
  process.exit(1);
}
console.log('page checks passed: no script error, the 3-D view is drawn, the slider and play change the frame and the marked energy');

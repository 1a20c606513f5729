// How long a page of Marlune_view takes to open in headless Chromium: from the
// start of loading to the first frame drawn (the page's own clock), over
// several loads; prints each load and the median.
// usage: MARLUNE_VIEW_JS_DIR=build/view-js node view_open_time.mjs page.html [loads]
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [pagePath, loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 5);
const require = createRequire(join(process.env.MARLUNE_VIEW_JS_DIR || '.', 'package.json'));
const { chromium } = require('playwright-core');
const profile = mkdtempSync(join(tmpdir(), 'marlune-view-profile-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium', headless: true, viewport: { width: 1280, height: 1000 },
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
});
const times = [];
try {
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.goto('file://' + resolve(pagePath));
    await page.waitForFunction(() => window.marluneView && window.marluneView.ready, null, { timeout: 120000 });
    const opened = await page.evaluate(() => window.marluneView.readyAt);
    const start = Date.now();
    await page.locator('#slider').fill('500');
    const frameChange = Date.now() - start;
    times.push(opened);
    console.log(`load ${i + 1}: opened in ${(opened / 1000).toFixed(2)} s; moving to frame 500 took ${frameChange} ms`);
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
times.sort((a, b) => a - b);
console.log(`median time to open: ${(times[Math.floor(times.length / 2)] / 1000).toFixed(2)} s over ${loads} loads`);

// The page in a phone-sized headless Chromium: splash, home (PLAY), the
// character menu (FIGHT), level 1 with the touch controls, then a reload that
// must find the saves again. Run by `scripts/web.sh --test`, which serves
// build/web and passes its address; a screenshot of each step goes to SHOTS.
//   node web/check.cjs URL SHOTS
const { chromium } = require('playwright-core');
const fs = require('fs');
const path = require('path');

const [url, shots] = process.argv.slice(2);
if (!url || !shots) {
  console.error('usage: node web/check.cjs URL SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });
const consoleLines = [];
const report = {};

function fail(what) {
  throw new Error(what);
}

async function main() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // WebGL 2 in a headless Chromium: SwiftShader through ANGLE.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => consoleLines.push(`[pageerror] ${e.message}`));
    const cdp = await context.newCDPSession(page);

    const state = () => page.evaluate(() =>
      typeof Module !== 'undefined' && Module._pulp_page_state && Module.calledRun
        ? JSON.parse(Module.UTF8ToString(Module._pulp_page_state())) : null);
    async function waitFor(what, test, seconds = 60) {
      const end = Date.now() + seconds * 1000;
      let s = null;
      while (Date.now() < end) {
        s = await state();
        if (s && test(s)) return s;
        await page.waitForTimeout(100);
      }
      fail(`${what}: not within ${seconds} s (last state: ${JSON.stringify(s && { ...s, buttons: undefined, touch: undefined })})`);
    }
    // Drawable pixels to the page's CSS pixels.
    async function toPage(s, x, y) {
      const box = await page.locator('#canvas').boundingBox();
      return { x: box.x + (x * box.width) / s.width, y: box.y + (y * box.height) / s.height };
    }
    async function tapButton(s, text) {
      const b = s.buttons.find((b) => b.text === text);
      if (!b) fail(`no "${text}" button on ${s.scene} (there are: ${s.buttons.map((b) => b.text || b.name).join(', ')})`);
      const p = await toPage(s, b.x, b.y);
      await page.touchscreen.tap(p.x, p.y);
    }
    const shot = (name) => page.screenshot({ path: path.join(shots, name) });
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })),
    });

    // --- first visit: a fresh browser, no saves ---
    const t0 = Date.now();
    await page.goto(url);
    let s = await waitFor('the first frame', (s) => s.frames >= 1);
    report.first_frame_ms = await page.evaluate(() => Math.round(performance.now()));
    report.first_frame_wall_ms = Date.now() - t0;
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height],
               scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth };
    });
    report.canvas = canvas;
    if (canvas.css[0] !== 844 || canvas.css[1] !== 390) fail(`the canvas is ${canvas.css} CSS pixels, not the window's 844 x 390`);
    if (s.width !== 844 || s.height !== 390) fail(`the game laid out for ${s.width} x ${s.height}, not 844 x 390`);
    if (canvas.scrolls) fail('the page scrolls');
    if (s.total_oranges !== 0) fail(`a fresh browser starts with ${s.total_oranges} oranges`);
    await page.waitForTimeout(1000);
    await shot('1-splash.png');

    // The frame rate on the splash, as the browser draws it.
    const frames0 = s.frames, fpsStart = Date.now();
    await page.waitForTimeout(3000);
    s = await state();
    report.splash_fps = +((s.frames - frames0) / ((Date.now() - fpsStart) / 1000)).toFixed(1);

    // The splash gives way to the home screen (on its own, or at a tap).
    const centre = { x: 422, y: 195 };
    s = await waitFor('the home screen', (s) => s.buttons.some((b) => b.text === 'PLAY'), 5).catch(async () => {
      await page.touchscreen.tap(centre.x, centre.y);
      return waitFor('the home screen after a tap', (s) => s.buttons.some((b) => b.text === 'PLAY'));
    });
    report.home_scene = s.scene;
    await page.waitForTimeout(1500);
    s = await state();
    await shot('2-home.png');
    if (!(s.total_oranges > 0)) fail(`home gave no starting oranges (${s.total_oranges})`);

    await tapButton(s, 'PLAY');
    s = await waitFor('the character menu', (s) => s.buttons.some((b) => b.text === 'FIGHT'));
    report.menu_scene = s.scene;
    await page.waitForTimeout(1500);
    s = await state();
    await shot('3-characters.png');

    await tapButton(s, 'FIGHT');
    s = await waitFor('level 1', (s) => s.level && s.level.player);
    report.level = s.level.level;
    await page.waitForTimeout(2000);
    s = await state();
    await shot('4-level.png');
    const before = s.level;

    // The stick held to the right for a while (a finger on it), then punches
    // with another finger while it stays; on until a blow lands.
    const stick = await toPage(s, s.touch.stick[0], s.touch.stick[1]);
    const right = { x: stick.x + (s.touch.stick[2] * 0.9 * 844) / s.width, y: stick.y };
    const punchAt = await toPage(s, s.touch.PUNCH[0], s.touch.PUNCH[1]);
    const fpsFrames = s.frames, fightStart = Date.now();
    for (let round = 0; round < 12; round++) {
      await touch('touchStart', [{ ...stick, id: 1 }]);
      await touch('touchMove', [{ ...right, id: 1 }]);
      await page.waitForTimeout(600);
      for (let i = 0; i < 4; i++) {
        await touch('touchStart', [{ ...right, id: 1 }, { ...punchAt, id: 2 }]);
        await page.waitForTimeout(150);
        await touch('touchMove', [{ ...right, id: 1 }]);
        await page.waitForTimeout(150);
      }
      if (round === 1) await shot('5-fight.png');
      await touch('touchEnd', []);
      // Standing still, a few more.
      for (let i = 0; i < 4; i++) {
        await page.touchscreen.tap(punchAt.x, punchAt.y);
        await page.waitForTimeout(200);
      }
      s = await state();
      if (round >= 2 && (s.level.longest_combo > 0 || s.level.enemies_defeated > 0)) break;
    }
    s = await state();
    report.fight_seconds = +((Date.now() - fightStart) / 1000).toFixed(1);
    report.level_fps = +((s.frames - fpsFrames) / report.fight_seconds).toFixed(1);
    const after = s.level;
    report.moved = after.player.map((v, i) => +(v - before.player[i]).toFixed(2));
    report.level_after = { enemies_defeated: after.enemies_defeated, longest_combo: after.longest_combo,
                           oranges_collected: after.oranges_collected, damage_taken: after.damage_taken };
    await shot('6-after-fight.png');
    // The stick walks the fighter along the street; punch lands a blow.
    const walked = Math.hypot(report.moved[0], report.moved[2]);
    if (walked < 1) fail(`the stick held right moved the fighter by ${report.moved} only`);
    if (after.longest_combo === 0 && after.enemies_defeated === 0)
      fail(`no punch landed in ${report.fight_seconds} s of walking and punching`);

    // A tab put away pauses the game, and brought back it goes on. The
    // browser is told the page is hidden the way a tab switch tells it.
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    if (!(await waitFor('a pause in a hidden tab', (s) => s.paused, 5))) fail('a hidden tab did not pause');
    await setHidden(false);
    await waitFor('the game back in a shown tab', (s) => !s.paused, 5);
    report.hidden_tab_pauses = true;

    // --- the saves, after the browser has stored them ---
    const saved = { total_oranges: s.total_oranges, unlocked_level: s.unlocked_level };
    await page.waitForFunction(() => Module.pulpSavesStored > 0, null, { timeout: 10000 });
    report.saved = saved;
    await page.reload();
    s = await waitFor('the first frame after the reload', (s) => s.frames >= 1);
    const again = { total_oranges: s.total_oranges, unlocked_level: s.unlocked_level };
    report.after_reload = again;
    if (again.total_oranges !== saved.total_oranges || again.unlocked_level !== saved.unlocked_level)
      fail(`the saves did not survive the reload: ${JSON.stringify(saved)} then ${JSON.stringify(again)}`);
    await page.waitForTimeout(1000);
    await shot('7-reloaded.png');

    // One picture at a phone's real pixel density.
    if (!process.env.PULP_NO_SCALE3) {
      const sharp = await browser.newContext({
        viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
      });
      const p3 = await sharp.newPage();
      await p3.goto(url);
      await p3.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
        JSON.parse(Module.UTF8ToString(Module._pulp_page_state())).frames > 30, null, { timeout: 120000 });
      report.scale3_layout = await p3.evaluate(() => {
        const s = JSON.parse(Module.UTF8ToString(Module._pulp_page_state()));
        return [s.width, s.height];
      });
      await p3.screenshot({ path: path.join(shots, '8-splash-scale3.png'), timeout: 120000 });
      await sharp.close();
    }
  } finally {
    await browser.close();
    fs.writeFileSync(path.join(shots, 'console.txt'), consoleLines.join('\n') + '\n');
    fs.writeFileSync(path.join(shots, 'report.json'), JSON.stringify(report, null, 2) + '\n');
  }
}

main().then(() => {
  console.log(JSON.stringify(report));
  console.log('web check: passed');
}, (e) => {
  console.log(JSON.stringify(report));
  console.error('web check: FAILED: ' + e.message);
  process.exit(1);
});

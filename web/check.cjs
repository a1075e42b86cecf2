// The page in a phone-sized headless Chromium: splash, home (PLAY), the
// character menu (FIGHT), level 1 with the touch controls, the browser's back,
// a hidden tab, then a reload that must find the saves again; a desktop-shaped
// page without the touch controls, and the way into level 1 by keys at a
// phone's pixel density. Run by `scripts/web.sh --test`, which serves
// build/web and passes its address; a screenshot of each step goes to SHOTS,
// with console.txt and report.json.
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

// SDL 2.26 plays through a ScriptProcessorNode, which Chromium calls
// deprecated when the sound device opens (at the first tap): the one warning
// a page may show, and only after that tap.
const expectedAfterTap = [/The ScriptProcessorNode is deprecated/];

// A page with what the check needs of it: its console, the game's state, taps by state.
async function openPage(context, name) {
  const page = await context.newPage();
  const lines = [];
  const note = (line) => {
    lines.push(line);
    consoleLines.push(`${name}: ${line}`);
  };
  page.on('console', (m) => note(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => note(`[pageerror] ${e.message}`));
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
    fail(`${name}: ${what}: not within ${seconds} s (last state: ${JSON.stringify(s && { ...s, buttons: undefined, touch: undefined })})`);
  }
  // Warnings and errors since line `from`, but those `allowed`.
  function unexpected(from, allowed = []) {
    return lines.slice(from).filter((l) => /^\[(warning|error|pageerror)\]/.test(l) && !allowed.some((a) => a.test(l)));
  }
  return { page, state, waitFor, unexpected, lines, shot: (file, options = {}) => page.screenshot({ path: path.join(shots, file), ...options }) };
}

const hasButton = (text) => (s) => s.buttons.some((b) => b.text === text);

async function main() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // WebGL 2 in a headless Chromium: SwiftShader through ANGLE. Audio keeps
    // the browser's own rule (it starts only after a gesture), as on a phone.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const phone = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true };
    const context = await browser.newContext({ ...phone, deviceScaleFactor: 1 });
    const { page, state, waitFor, unexpected, lines, shot } = await openPage(context, 'phone');
    const cdp = await context.newCDPSession(page);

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
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })),
    });
    const goBack = () => page.evaluate(() => history.back());

    // --- first visit: a fresh browser, no saves, nothing touched yet ---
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
    // A phone shows the touch controls before any finger has touched it.
    if (!s.touch_overlay) fail('a phone\'s page starts without the touch controls');
    await page.waitForTimeout(1000);
    await shot('1-splash.png');

    // The frame rate on the splash, as the browser draws it.
    const frames0 = s.frames, fpsStart = Date.now();
    await page.waitForTimeout(3000);
    s = await state();
    report.splash_fps = +((s.frames - frames0) / ((Date.now() - fpsStart) / 1000)).toFixed(1);

    // The splash gives way to the home screen on its own.
    s = await waitFor('the home screen', hasButton('PLAY'), 20);
    report.home_scene = s.scene;
    await page.waitForTimeout(1500);
    s = await state();
    await shot('2-home.png');
    if (!(s.total_oranges > 0)) fail(`home gave no starting oranges (${s.total_oranges})`);

    // --- sound: nothing of it before the first tap, then heard ---
    const noContext = await page.evaluate(() => !(Module.SDL2 && Module.SDL2.audioContext));
    if (s.sound || !noContext) fail('the sound device opened before the first tap');
    const before = unexpected(0);
    if (before.length) fail(`before the first tap the console shows: ${before.join(' | ')}`);
    const firstTapLine = lines.length;
    await tapButton(s, 'PLAY');
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
      Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 })
      .catch(() => fail('the sound did not start at the first tap'));
    // Listened to beside the speakers: the menus' music must come out of SDL's node.
    const heard = await page.evaluate(async () => {
      const c = Module.SDL2.audioContext, analyser = c.createAnalyser();
      Module.SDL2.audio.scriptProcessorNode.connect(analyser);
      const t0 = c.currentTime, samples = new Float32Array(analyser.fftSize);
      let peak = 0;
      for (let i = 0; i < 100 && (peak < 0.01 || c.currentTime - t0 < 0.5); i++) {
        await new Promise((done) => setTimeout(done, 100));
        analyser.getFloatTimeDomainData(samples);
        for (const v of samples) peak = Math.max(peak, Math.abs(v));
      }
      return { state: c.state, sample_rate: c.sampleRate, seconds: c.currentTime - t0, peak };
    });
    report.audio = { ...heard, seconds: +heard.seconds.toFixed(2), peak: +heard.peak.toFixed(4) };
    if (!(heard.seconds >= 0.5)) fail(`the audio clock stands still after the tap (${JSON.stringify(heard)})`);
    if (!(heard.peak >= 0.01)) fail(`nothing to hear after the tap (${JSON.stringify(heard)})`);

    s = await waitFor('the character menu', hasButton('FIGHT'));
    report.menu_scene = s.scene;
    await page.waitForTimeout(1500);
    s = await state();
    await shot('3-characters.png');

    // The browser's back goes back a menu, and the page stays.
    const address = page.url();
    await goBack();
    s = await waitFor('home after a back on the character menu', hasButton('PLAY'), 20);
    report.back_from_menu = s.scene;
    await page.waitForTimeout(500);
    s = await state();
    await tapButton(s, 'PLAY');
    s = await waitFor('the character menu again', hasButton('FIGHT'));
    await page.waitForTimeout(1000);
    s = await state();

    await tapButton(s, 'FIGHT');
    s = await waitFor('level 1', (s) => s.level && s.level.player);
    report.level = s.level.level;
    if (!s.touch_overlay) fail('level 1 shows no touch controls');
    await page.waitForTimeout(2000);
    s = await state();
    await shot('4-level.png');
    const start = s.level;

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
    report.moved = after.player.map((v, i) => +(v - start.player[i]).toFixed(2));
    report.level_after = { enemies_defeated: after.enemies_defeated, longest_combo: after.longest_combo,
                           oranges_collected: after.oranges_collected, damage_taken: after.damage_taken };
    await shot('6-after-fight.png');
    // The stick walks the fighter along the street; punch lands a blow.
    const walked = Math.hypot(report.moved[0], report.moved[2]);
    if (walked < 1) fail(`the stick held right moved the fighter by ${report.moved} only`);
    if (after.longest_combo === 0 && after.enemies_defeated === 0)
      fail(`no punch landed in ${report.fight_seconds} s of walking and punching`);

    // In a fight the browser's back pauses it, and another goes on.
    await goBack();
    s = await waitFor('the pause after a back in the level', (s) => s.game_paused, 20);
    await page.waitForTimeout(500);
    await shot('7-paused-by-back.png');
    await goBack();
    s = await waitFor('the fight again after another back', (s) => !s.game_paused && s.level, 20);
    if (page.url() !== address) fail(`the backs left the page for ${page.url()}`);
    report.back_pauses = true;

    // A tab put away pauses the game, and brought back it goes on. The
    // browser is told the page is hidden the way a tab switch tells it.
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await waitFor('a pause in a hidden tab', (s) => s.paused, 5);
    await setHidden(false);
    await waitFor('the game back in a shown tab', (s) => !s.paused, 5);
    report.hidden_tab_pauses = true;

    // --- the saves, after the browser has stored them ---
    const saved = { total_oranges: s.total_oranges, unlocked_level: s.unlocked_level };
    await page.waitForFunction(() => Module.pulpSavesStored > 0, null, { timeout: 10000 });
    report.saved = saved;
    const playedLines = lines.length;
    await page.reload();
    s = await waitFor('the first frame after the reload', (s) => s.frames >= 1);
    const again = { total_oranges: s.total_oranges, unlocked_level: s.unlocked_level };
    report.after_reload = again;
    if (again.total_oranges !== saved.total_oranges || again.unlocked_level !== saved.unlocked_level)
      fail(`the saves did not survive the reload: ${JSON.stringify(saved)} then ${JSON.stringify(again)}`);
    await page.waitForTimeout(1000);
    await shot('8-reloaded.png');
    const odd = [...unexpected(firstTapLine, expectedAfterTap), ...unexpected(playedLines)];
    if (odd.length) fail(`the console shows: ${odd.join(' | ')}`);
    await context.close();

    // --- a desktop-shaped page: a mouse, no touch controls until a finger comes ---
    const desk = await browser.newContext({ viewport: { width: 844, height: 390 } });
    const d = await openPage(desk, 'desktop');
    await d.page.goto(url);
    s = await d.waitFor('the first frame on a desktop', (s) => s.frames >= 1);
    if (s.touch_overlay) fail('a desktop-shaped page starts with the touch controls');
    report.desktop_overlay = s.touch_overlay;
    await desk.close();

    // --- a phone's pixel density: into level 1 by keys, so no finger has touched it ---
    if (!process.env.PULP_NO_SCALE3) await scale3(browser, phone);
  } finally {
    await browser.close();
    fs.writeFileSync(path.join(shots, 'console.txt'), consoleLines.join('\n') + '\n');
    fs.writeFileSync(path.join(shots, 'report.json'), JSON.stringify(report, null, 2) + '\n');
  }
}

// SwiftShader draws the 2532 x 1170 pixels on the CPU, a few frames a second:
// every wait is on the game's state, and the menus are walked with the
// arrows and Return (the focused button is in the state).
async function scale3(browser, phone) {
  const start = Date.now();
  const context = await browser.newContext({ ...phone, deviceScaleFactor: 3 });
  const { page, waitFor, unexpected, shot } = await openPage(context, 'scale 3');
  const seconds = () => +((Date.now() - start) / 1000).toFixed(1);
  const timings = {};
  await page.goto(url);
  let s = await waitFor('the first frame at scale 3', (s) => s.frames >= 1, 120);
  timings.first_frame = seconds();
  report.scale3_layout = [s.width, s.height];
  if (s.width !== 2532 || s.height !== 1170) fail(`at scale 3 the game laid out for ${s.width} x ${s.height}`);
  const framesPast = (n) => page.waitForFunction((n) =>
    JSON.parse(Module.UTF8ToString(Module._pulp_page_state())).frames > n, n, { timeout: 120000 });
  // A key held over a few frames: a few frames a second on a busy machine
  // can put a quick press and its release into one frame, and the game
  // reads the keys once a frame.
  async function hold(key) {
    await page.keyboard.down(key);
    await framesPast((await waitFor(`the frame count at scale 3`, () => true)).frames + 2);
    await page.keyboard.up(key);
  }
  // Return on `text`, once the arrows brought the focus to it and the screen
  // has settled (a key pressed while a scene still fades in is lost).
  async function press(text) {
    const focused = () => s.buttons.find((b) => b.text === text).focused;
    s = await waitFor(`"${text}" at scale 3`, hasButton(text), 120);
    // The buttons count as pressable before the scene has finished fading
    // in, and arrows pressed by then can be lost: let it settle first, and
    // give the ring two rounds of each arrow.
    await framesPast(s.frames + 10);
    for (let i = 0; i < 24 && !focused(); i++) {
      await hold(i % 12 < 6 ? 'ArrowRight' : 'ArrowDown');
      await framesPast(s.frames + 3);
      s = await waitFor(`"${text}" at scale 3`, hasButton(text), 120);
    }
    if (!focused()) fail(`the arrows never brought the focus to "${text}" at scale 3`);
    await framesPast(s.frames + 10);
    const scene = s.scene;
    await hold('Enter');
    s = await waitFor(`a scene after "${text}" at scale 3`, (s) => s.scene !== scene, 120);
  }
  await press('PLAY');
  timings.home = seconds();
  await press('FIGHT');
  timings.menu = seconds();
  s = await waitFor('level 1 at scale 3', (s) => s.level && s.level.player, 120);
  if (!s.touch_overlay) fail('level 1 at scale 3 shows no touch controls before any touch');
  await framesPast(s.frames + 20);
  timings.level = seconds();
  const fpsStart = Date.now(), fpsFrames = (await waitFor('level 1 at scale 3', () => true)).frames;
  await page.waitForTimeout(3000);
  s = await waitFor('level 1 at scale 3', () => true);
  report.scale3_level_fps = +((s.frames - fpsFrames) / ((Date.now() - fpsStart) / 1000)).toFixed(1);
  await shot('9-level-scale3.png', { timeout: 120000 });
  timings.screenshot = seconds();
  report.scale3_seconds = timings;
  const odd = unexpected(0, expectedAfterTap);
  if (odd.length) fail(`at scale 3 the console shows: ${odd.join(' | ')}`);
  await context.close();
}

main().then(() => {
  console.log(JSON.stringify(report));
  console.log('web check: passed');
}, (e) => {
  console.log(JSON.stringify(report));
  console.error('web check: FAILED: ' + e.message);
  process.exit(1);
});

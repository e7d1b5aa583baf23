// The page around the game's program: the canvas at the screen's pixels, the
// pictures and fonts it draws with, the buttons, the pointer and the keys,
// the timers, the sound through Web Audio, the offline copy, and the page that
// says the game has ended. The program (its session) decides what is drawn,
// where and when, what an input means and when a game starts or ends; this
// file only does it with the browser's calls (Module.page) and hands the
// browser's events to the program.
'use strict';

(function () {
  // Filled in when the site is laid out (web/make_site.py).
  const SITE = {
    version: '__PILORA_VERSION__',
    fonts: __PILORA_FONTS__,
    unseenFace: __PILORA_UNSEEN_FACE__, // the blank face, as base64
    // The files' names in the site, which carry a digest of their content.
    program: __PILORA_PROGRAM__,
    fetcher: __PILORA_FETCHER__, // the worker that fetches the songs
    sounds: __PILORA_SOUNDS__,
    // Each picture file the board names: its copies, no wider than it,
    // smallest first, as [width, the site's file].
    pictures: __PILORA_PICTURES__,
  };

  // What the checks and the benchmark read; nothing here steers the game.
  const probe = (window.pilora = {
    version: SITE.version,
    firstFrameAt: null,
    warnings: [],
    sounds: [],
    soundsAsked: [], // [the sound's name, when its file was asked for]
    wholeRepaints: 0, // the whole board painted again once it shows
    opened: [],
    state: () => null,
    audio: () => null,
  });

  // Each fault is told once, with its reason; the game goes on without it.
  const told = new Set();
  function warnOnce(key, text) {
    if (told.has(key)) return;
    told.add(key);
    probe.warnings.push(key);
    console.warn('pilora: ' + text);
  }
  function reasonOf(error) {
    if (error && typeof error.message === 'string' && error.message) return error.message;
    return String(error);
  }

  // Runs `work` in a task of its own, soon: the start is cut into such
  // tasks, so the page can paint and answer between them (a timer of 0 would
  // be held back a few milliseconds once nested).
  const nextTask = (() => {
    if (typeof MessageChannel !== 'function') return (work) => setTimeout(work, 0);
    const queue = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => queue.shift()();
    return (work) => {
      queue.push(work);
      channel.port2.postMessage(null);
    };
  })();

  let program = null; // the program's module, once it runs
  let started = false; // the session has loaded its first game
  let pending = 0; // fonts and pictures the first frame waits for

  // ---- Fonts -------------------------------------------------------------
  // The game's faces, cut to the glyphs it draws, under the names the program
  // asks for; a face that does not load leaves the browser's own fonts. The
  // first frame waits for the faces it sets text in; the others (the lament's
  // and the banner's) are fetched once it shows, long before a game can end.
  const laterFaces = []; // [font, FontFace]
  function loadFace(font, face) {
    return face.load().then(
      (loaded) => document.fonts.add(loaded),
      (error) => warnOnce('font:' + font.family,
        'the font ' + font.name + ' did not load (' + reasonOf(error) + '); a fallback font stands in'),
    );
  }
  function loadFonts() {
    if (typeof FontFace !== 'function' || !document.fonts) {
      warnOnce('fonts', 'this browser cannot load web fonts; its own fonts stand in');
      return Promise.resolve();
    }
    return Promise.all(
      SITE.fonts.map((font) => {
        const face = new FontFace(font.family, 'url("' + font.file + '")', {
          unicodeRange: font.unicodeRange,
          display: 'block',
        });
        if (font.firstFrame !== false) return loadFace(font, face);
        // Known to the page now, so a text set in it before it comes asks for it.
        document.fonts.add(face);
        laterFaces.push([font, face]);
        return null;
      }),
    );
  }
  // The words said to a screen reader are laid out though never seen. In the
  // game's faces, which are cut to what the board draws, most of them would
  // send the browser searching the system's fonts, which held the first
  // layout up for 60 ms and more. They are set in a face of blank glyphs that
  // covers every character, which the page carries and has at once.
  function addUnseenFace() {
    if (typeof FontFace !== 'function' || !document.fonts) return;
    const bytes = Uint8Array.from(atob(SITE.unseenFace), (c) => c.charCodeAt(0));
    const face = new FontFace('pilora-unseen', bytes);
    face.loaded.catch((error) => warnOnce('font:unseen',
      'the blank face did not load (' + reasonOf(error) + '); the words said are laid out in another'));
    document.fonts.add(face);
  }
  function loadLaterFaces() {
    for (const [font, face] of laterFaces.splice(0)) {
      loadFace(font, face).then(() => {
        // A text measured before the face came is measured again; one drawn
        // in a stand-in is drawn again. The board lays out its hidden texts
        // too (the lament's, the banner's), but a board that drew none of
        // them is not painted again: a repaint would change nothing on the
        // screen, and its commit is a long task on a phone.
        for (const css of measures.keys()) {
          if (css.includes(font.family)) measures.delete(css);
        }
        if ([...drawnFonts].some((css) => css.includes(font.family))) {
          sprites.clear();
          if (firstFrameShown) repaintAll();
        }
      });
    }
  }

  // ---- Pictures ----------------------------------------------------------
  // Each file fetched and decoded once, off the page's thread, into a bitmap
  // the canvas copies as it is: an image element's pixels would be decoded
  // again when the frame is drawn. The board names the file; the page fetches
  // the smallest copy of it at least as wide as the picture is drawn, so a
  // phone's tile costs a fifth of the file's bytes and decoding. Until that
  // copy comes, another copy of the same file already here stands in for it.
  // A picture that fails is drawn by the program's stand-in, and one that
  // arrives late asks for a repaint.
  const pictures = new Map(); // the site's file -> { image, state: 'loading' | 'ready' | 'failed' }

  // Only the game's own picture files are ever asked for.
  const pictureName = /^[a-z0-9]+(@2x)?\.jpg$/;

  // The first frame's pictures a phone's HTML asked for: images of a low
  // priority, so the program and the scripts, which every step of the start
  // waits for, come first on a slow line. An image element takes that very
  // request; once it is here, its bytes are read again from the browser's
  // cache and decoded off the page's thread, as any other picture's are
  // (an element's decoding into a bitmap would hold the page).
  const askedByPage = new Set(
    [...document.querySelectorAll('link[rel="preload"][as="image"]')]
      .filter((link) => !link.media || matchMedia(link.media).matches)
      .map((link) => link.getAttribute('href')),
  );
  function arrived(address) {
    if (!askedByPage.has(address)) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.fetchPriority = 'low';
      // Read again from a short task of its own: asked for from the load
      // event's task, the read would seem to wait on all else that task
      // runs (the program's first run, say) to a model of a slow phone.
      image.onload = () => nextTask(resolve);
      image.onerror = () => reject(new Error('not loaded'));
      image.src = address;
    });
  }

  function decodePicture(address) {
    if (typeof createImageBitmap === 'function') {
      return arrived(address)
        .then(() => fetch(address))
        .then((response) => {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.blob();
        })
        .then((blob) => createImageBitmap(blob));
    }
    const image = new Image();
    image.src = address;
    return image.decode().then(() => image);
  }

  // Where a copy on its way was wanted, painted again when it comes (or
  // fails, for the stand-in): only those boxes, not the whole board, the
  // hidden first frame's too; a file nothing has drawn yet (one the program
  // asked for at its start) has the whole board painted again.
  function repaintWaiting(entry) {
    const boxes = entry.waiting;
    entry.waiting = [];
    if (boxes.length === 0) {
      repaintAll();
      return;
    }
    for (const [x, y, w, h] of boxes) askRepaint(x, y, w, h);
  }

  function copiesOf(file) {
    return (pictureName.test(file) && Object.prototype.hasOwnProperty.call(SITE.pictures, file))
      ? SITE.pictures[file] : [];
  }

  // The copy of `file` to draw `width` pixels wide.
  function copyFor(file, width) {
    const copies = copiesOf(file);
    if (copies.length === 0) return null;
    for (const [w, path] of copies) if (w >= width) return path;
    return copies[copies.length - 1][1];
  }

  // Another copy of the file, ready to draw, the widest first.
  function readyCopy(file) {
    const copies = copiesOf(file);
    for (let i = copies.length - 1; i >= 0; i -= 1) {
      const entry = pictures.get(copies[i][1]);
      if (entry && entry.state === 'ready') return entry;
    }
    return null;
  }

  // The copy to draw `file` with `width` pixels wide, asked for now if it has
  // not been; the first frame waits for it unless another copy stands in.
  function picture(file, width) {
    const path = copyFor(file, width);
    if (path === null) {
      warnOnce('picture:' + file, 'the picture ' + file + ' is not one of the game\'s; a plain colour stands in');
      return { image: null, state: 'failed' };
    }
    let entry = pictures.get(path);
    if (entry) return entry;
    entry = { image: null, state: 'loading', waiting: [] };
    pictures.set(path, entry);
    const counted = readyCopy(file) === null;
    if (counted) pending += 1;
    decodePicture(path).then(
      (image) => {
        entry.image = image;
        entry.state = 'ready';
        if (counted) pending -= 1;
        repaintWaiting(entry);
      },
      () => {
        entry.state = 'failed';
        if (counted) pending -= 1;
        warnOnce('picture:' + file, 'the picture ' + file + ' did not load; a plain colour stands in');
        repaintWaiting(entry);
      },
    );
    return entry;
  }

  // A copy the first frame would ask for only as it paints (the target's,
  // whose face the deal chose), where another copy of the file is here to
  // stand in for it, is asked for once the first frame is on the screen: the
  // first frame never waits for it, and asked for sooner it shares a slow
  // line with what the first frame does wait for. It comes beside the second
  // face, whose coming has the browser commit the page anew anyway, and only
  // its box is painted again.
  const laterCopies = []; // [file, width, box]
  function laterCopy(file, width, box) {
    if (firstFrameShown) return null;
    const path = copyFor(file, width);
    if (path === null || pictures.has(path)) return null;
    const standIn = readyCopy(file);
    if (standIn) laterCopies.push([file, width, box]);
    return standIn;
  }
  function askLaterCopies() {
    for (const [file, width, box] of laterCopies.splice(0)) {
      const entry = picture(file, width);
      if (entry.state === 'loading') entry.waiting.push(box);
      else askRepaint(...box);
    }
  }

  // ---- Canvas ------------------------------------------------------------
  // The backing store is the canvas's CSS size times the device's pixel
  // ratio, so the board is drawn on the screen's own pixels.
  const canvas = document.getElementById('board');
  const boardContext = canvas.getContext('2d', { alpha: false });
  let context = boardContext; // where drawing goes: the board, or a button's face

  // The canvas's pixels to a CSS pixel, as last measured: asking the layout
  // again for each button would lay the page out each time.
  let ratioNow = window.devicePixelRatio || 1;

  let pixelsMade = false; // the canvas's pixels, made early (makePixels)
  function setBackingSize(width, height, cssWidth) {
    width = Math.max(1, width);
    height = Math.max(1, height);
    if (cssWidth > 0) ratioNow = width / cssWidth;
    if (canvas.width === width && canvas.height === height) return false;
    canvas.width = width;
    canvas.height = height;
    if (pixelsMade) makePixels();
    return true;
  }

  // The canvas's pixels are made as the page starts, while the program is
  // on its way and the page has nothing else to do, rather than by the first
  // frame's first stroke or between the program's first steps: on a phone
  // making them holds the page for long.
  function makePixels() {
    pixelsMade = true;
    boardContext.save();
    boardContext.restore();
  }

  function measureBacking() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    return setBackingSize(Math.round(box.width * ratio), Math.round(box.height * ratio), box.width);
  }

  function pixelRatio() {
    return ratioNow;
  }

  function resized() {
    if (program && started) program.game.resized();
  }

  function followSize() {
    if (typeof ResizeObserver === 'function') {
      const observer = new ResizeObserver((entries) => {
        const entry = entries[entries.length - 1];
        const exact = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        const css = entry.contentBoxSize && entry.contentBoxSize[0];
        const ratio = window.devicePixelRatio || 1;
        // The exact size, where it agrees with the ratio: an emulated ratio
        // (a browser's device mode) leaves it at the CSS size.
        const agrees = exact && css && Math.abs(exact.inlineSize - css.inlineSize * ratio) < 2 &&
          Math.abs(exact.blockSize - css.blockSize * ratio) < 2;
        const changed = agrees ? setBackingSize(exact.inlineSize, exact.blockSize, css.inlineSize) : measureBacking();
        if (changed) resized();
      });
      try {
        observer.observe(canvas, { box: 'device-pixel-content-box' });
      } catch (error) {
        observer.observe(canvas);
      }
    }
    // A turn of a phone, or the window moved to a screen of another density.
    const refit = () => {
      if (measureBacking()) resized();
    };
    window.addEventListener('resize', refit);
    window.addEventListener('orientationchange', refit);
  }

  // What the program asked to paint again, painted at the next frame.
  let dirty = null;
  let frameAsked = false;
  function askRepaint(x, y, w, h) {
    if (w <= 0 || h <= 0) return;
    if (!dirty) {
      dirty = [x, y, x + w, y + h];
    } else {
      dirty = [Math.min(dirty[0], x), Math.min(dirty[1], y), Math.max(dirty[2], x + w), Math.max(dirty[3], y + h)];
    }
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(paintFrame);
    }
  }
  function repaintAll() {
    if (firstFrameShown) probe.wholeRepaints += 1;
    askRepaint(0, 0, canvas.width, canvas.height);
  }

  let firstFrameShown = false;
  function paintFrame() {
    frameAsked = false;
    if (!dirty || !program || !started) return;
    if (!firstFrameShown) {
      if (!banding) paintHiddenBand();
      return;
    }
    const [x0, y0, x1, y1] = dirty;
    dirty = null;
    context = boardContext;
    program.game.paint(x0, y0, x1 - x0, y1 - y0);
  }

  // The first frame is painted while the canvas is still hidden, a band of it
  // at a time, each in a task of its own: on a phone the whole board in one
  // go holds the page for long. Nothing shows before the first frame has
  // every font and picture it asked for: painting it with stand-ins would
  // only hold up their arrival. A picture that comes, or a new size, asks for
  // the whole board again, and the bands start over. A band's pixels keep
  // each of its tasks under about 10 ms on this machine: four times that,
  // as a slow phone takes, is still under the 50 ms that holds up a tap.
  const BAND_PIXELS = 75000;
  let banding = false; // a step of the hidden first frame is asked for
  let facesPainted = false; // the buttons' faces may be painted
  function paintHiddenBand() {
    banding = false;
    if (firstFrameShown || !dirty || pending > 0) return;
    const [x0, y0, x1, y1] = dirty;
    const y = Math.min(y1, y0 + Math.max(1, Math.floor(BAND_PIXELS / Math.max(1, x1 - x0))));
    dirty = y < y1 ? [x0, y, x1, y1] : null;
    context = boardContext;
    program.game.paint(x0, y0, x1 - x0, y - y0);
    if (pending > 0) return;
    banding = true;
    nextTask(dirty ? paintHiddenBand : paintHiddenFaces);
  }
  // Whether a later step of the hidden first frame may go on: not once it
  // shows or while it waits; where something asked for the board again, the
  // bands start over instead.
  function hiddenStepGoesOn() {
    banding = false;
    if (firstFrameShown || pending > 0) return false;
    if (!dirty) return true;
    paintHiddenBand();
    return false;
  }
  // Then the coloured button's face, and in a task after it the board shows.
  function paintHiddenFaces() {
    if (!hiddenStepGoesOn()) return;
    facesPainted = true;
    for (const name of buttons.keys()) paintButton(name);
    banding = true;
    nextTask(showFirstFrame);
  }
  function showFirstFrame() {
    if (!hiddenStepGoesOn()) return;
    firstFrameShown = true;
    canvas.classList.add('shown');
    showButtons();
    requestAnimationFrame(() => {
      probe.firstFrameAt = performance.now();
      performance.mark('pilora-first-frame');
      whenOnScreen(afterFirstFrame);
    });
  }

  // Runs `work` once the browser says the first frame is on the screen (its
  // first contentful paint), which may be a while after it was drawn; or
  // after a second, where it never says so (a tab in the background).
  function whenOnScreen(work) {
    let done = false;
    const once = () => {
      if (done) return;
      done = true;
      work();
    };
    setTimeout(once, 1000);
    if (typeof PerformanceObserver !== 'function' ||
        !(PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
      once();
      return;
    }
    const observer = new PerformanceObserver((list) => {
      if (!list.getEntries().some((e) => e.name === 'first-contentful-paint')) return;
      observer.disconnect();
      once();
    });
    observer.observe({ type: 'paint', buffered: true });
  }

  function rgb(colour) {
    return 'rgb(' + colour[0] + ',' + colour[1] + ',' + colour[2] + ')';
  }

  // ---- Buttons -----------------------------------------------------------
  // The three buttons are the browser's own, so Tab, Return and a screen
  // reader know them; the program places them, and paints the face of the
  // one that wears colours of its own on a canvas inside it.
  const buttonRow = document.createElement('div');
  buttonRow.id = 'buttons';
  document.body.appendChild(buttonRow);
  const buttons = new Map(); // name -> { element, face (canvas) or null, pressed }
  let focusing = false; // the program itself moves the focus
  let wantedFocus = null; // the button the program gave the focus, kept while the row is hidden

  // The row shows (the first frame, a game again after End): the focus goes
  // where the program put it, which a hidden button could not take.
  function showButtons() {
    buttonRow.classList.add('shown');
    if (wantedFocus !== null) page.focusButton(wantedFocus);
  }

  // Made in the focus order, which the row keeps.
  function makeButton(name, text, coloured) {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    element.dataset.button = name;
    const entry = { element, face: null, pressed: false };
    if (coloured) {
      element.classList.add('coloured');
      element.setAttribute('aria-label', text);
      entry.face = document.createElement('canvas');
      entry.face.setAttribute('aria-hidden', 'true');
      element.textContent = '';
      element.appendChild(entry.face);
    }
    // Keys press buttons through the program (see the keys below), so only a
    // pointer's click is handed on here.
    element.addEventListener('click', (event) => {
      if (event.detail === 0 || !program) return;
      program.game.button(name);
    });
    element.addEventListener('focus', () => {
      if (!focusing && program) program.game.buttonFocused(name);
      paintButton(name);
    });
    element.addEventListener('blur', () => paintButton(name));
    const press = (down) => () => {
      if (entry.pressed === down) return;
      entry.pressed = down;
      paintButton(name);
    };
    element.addEventListener('pointerdown', press(true));
    element.addEventListener('pointerup', press(false));
    element.addEventListener('pointerleave', press(false));
    element.addEventListener('pointercancel', press(false));
    buttons.set(name, entry);
    buttonRow.appendChild(element);
  }

  function placeButton(name, x, y, w, h, font) {
    const entry = buttons.get(name);
    if (!entry) return;
    const ratio = pixelRatio();
    const style = entry.element.style;
    style.left = x / ratio + 'px';
    style.top = y / ratio + 'px';
    style.width = w / ratio + 'px';
    style.height = h / ratio + 'px';
    // The program sizes the font in the canvas's pixels.
    style.font = font.replace(/([0-9.]+)px/, (_, px) => (Number(px) / ratio).toFixed(2) + 'px');
    if (entry.face) {
      entry.face.width = Math.max(1, w);
      entry.face.height = Math.max(1, h);
      paintButton(name);
    }
  }

  function paintButton(name) {
    const entry = buttons.get(name);
    // Before the first frame the faces wait for it (paintHiddenFaces).
    if (!entry || !entry.face || !program || !started || !facesPainted) return;
    context = entry.face.getContext('2d');
    const focused = document.activeElement === entry.element;
    program.game.paintButton(name, entry.face.width, entry.face.height, focused, entry.pressed);
    context = boardContext;
  }

  // ---- Pointer and keys --------------------------------------------------
  // Mouse, touch and pen take one path: the press answers at once, as on the
  // desktop (a falling tile is caught as the finger lands); a press the
  // browser cancels releases nothing. Only the first finger plays.
  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    const sx = box.width > 0 ? canvas.width / box.width : 1;
    const sy = box.height > 0 ? canvas.height / box.height : 1;
    return [Math.round((event.clientX - box.left) * sx), Math.round((event.clientY - box.top) * sy)];
  }
  function playing() {
    return program !== null && started;
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (!event.isPrimary || event.button !== 0) return; // the left button, a finger, a pen's tip
    event.preventDefault();
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (error) {
      // A pointer the browser no longer knows: it is released anyway.
    }
    if (!playing()) return;
    const [x, y] = canvasPoint(event);
    program.game.press(x, y, event.pointerType);
  });
  canvas.addEventListener('pointerup', (event) => {
    if (!event.isPrimary || event.button !== 0) return; // the left button, a finger, a pen's tip
    if (!playing()) return;
    const [x, y] = canvasPoint(event);
    program.game.release(x, y, event.pointerType);
  });
  canvas.addEventListener('pointercancel', (event) => {
    if (event.isPrimary && playing()) program.game.cancelPress();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'mouse' || !playing()) return;
    const [x, y] = canvasPoint(event);
    program.game.pointerMoved(x, y);
  });
  canvas.addEventListener('pointerleave', (event) => {
    if (event.pointerType === 'mouse' && playing()) program.game.pointerLeft();
  });
  // A press on the board leaves the focus where it was, as on the desktop.
  canvas.addEventListener('mousedown', (event) => event.preventDefault());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The program reads the key's name and says whether the game took it.
  function key(event, down) {
    if (!playing() || ended.hidden === false) return;
    if (program.game.key(event, down)) event.preventDefault();
  }
  window.addEventListener('keydown', (event) => key(event, true));
  window.addEventListener('keyup', (event) => key(event, false));

  // ---- Ticks -------------------------------------------------------------
  const timers = new Map(); // the tick's name -> interval
  function startTick(tick, period) {
    stopTick(tick);
    timers.set(tick, setInterval(() => program.game.tick(tick), period));
  }
  function stopTick(tick) {
    if (!timers.has(tick)) return;
    clearInterval(timers.get(tick));
    timers.delete(tick);
  }

  // ---- Sound -------------------------------------------------------------
  // The program's sound devices (sound_commands/ over web/web_sound.cpp),
  // played through Web Audio. Browsers let a page sound only after the
  // player's first tap, click or key: until then the program holds its cues,
  // and the page tells it when it may let them go. The audio context is made
  // at that gesture (made earlier it costs the start a long task, only to
  // wait suspended), and the files come when the page is idle after its first
  // frame, decoded once the context is there. A device started while its file
  // is still on its way starts when the file comes, if the game still wants it
  // then: a song until it is closed, a short sound within a second.
  const SOUNDS = { '111.mid': 'sounds/111.mp3', '222.mid': 'sounds/222.mp3', 'lose3.mp3': 'sounds/lose3.mp3' };
  const soundFile = (name) => SITE.sounds[SOUNDS[name]] || SOUNDS[name];
  const SONGS = new Set(['111.mid', '222.mid']);
  const LATE_MS = 1000;
  const audio = {
    context: null,
    bytes: new Map(), // name -> Promise of the file's bytes, once asked for
    buffers: new Map(), // name -> AudioBuffer, or null when it failed
    playing: new Map(), // name -> AudioBufferSourceNode
    waiting: new Map(), // name -> when it was started, while its file is on its way
    running: false,
    silent: false, // no Web Audio to be had
  };

  // Runs `work` when the page has nothing else to do (or within two seconds).
  function whenIdle(work) {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(work, { timeout: 2000 });
    else setTimeout(work, 200);
  }
  // Each step when the page is idle, one idle moment after the other.
  function inTurnWhenIdle(steps) {
    if (steps.length === 0) return;
    whenIdle(() => {
      steps[0]();
      inTurnWhenIdle(steps.slice(1));
    });
  }

  // A file's bytes, fetched by the page itself.
  function fetchHere(address) {
    return fetch(address).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    });
  }

  // The songs are a megabyte: fetched by the page, each chunk of them that
  // arrives is a task on the page's thread, and together they hold it for
  // long just after the first frame. A worker (fetch.js) fetches them
  // instead and hands each file over whole, in one message, without a copy.
  // Where no worker can be made, or it fails to start, the page fetches them
  // itself.
  let fetcher = null; // the worker, once made; false where there is none
  const fetching = new Map(); // absolute address -> { resolve, reject }
  function fetchOffThread(address) {
    if (fetcher === null) {
      fetcher = false;
      if (typeof Worker === 'function') {
        try {
          fetcher = new Worker(SITE.fetcher);
          fetcher.onmessage = (event) => {
            const { address: done, bytes, error } = event.data;
            const waiter = fetching.get(done);
            if (!waiter) return;
            fetching.delete(done);
            if (bytes) waiter.resolve(bytes);
            else waiter.reject(new Error(error));
          };
          // A worker the browser will not run: the page fetches what it asked for.
          fetcher.onerror = (event) => {
            if (event && event.preventDefault) event.preventDefault();
            fetcher.terminate();
            fetcher = false;
            for (const [waiting, waiter] of fetching) fetchHere(waiting).then(waiter.resolve, waiter.reject);
            fetching.clear();
          };
        } catch (error) {
          fetcher = false;
        }
      }
    }
    if (fetcher === false) return fetchHere(address);
    const absolute = new URL(address, document.baseURI).href;
    return new Promise((resolve, reject) => {
      fetching.set(absolute, { resolve, reject });
      fetcher.postMessage(absolute);
    });
  }

  function fetchSound(name) {
    if (!audio.bytes.has(name)) {
      probe.soundsAsked.push([name, performance.now()]);
      const bytes = fetchOffThread(soundFile(name));
      // A failure is told when the sound is decoded, at the first gesture.
      bytes.catch(() => {});
      audio.bytes.set(name, bytes);
    }
    return audio.bytes.get(name);
  }

  function fetchSounds() {
    for (const name of Object.keys(SOUNDS)) fetchSound(name);
  }

  // Made at the first gesture, inside its handler, so the browser lets it run.
  function makeAudioContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      audio.silent = true;
      warnOnce('audio', 'this browser has no Web Audio; the game is silent');
      return;
    }
    try {
      audio.context = new Context();
    } catch (error) {
      audio.silent = true;
      warnOnce('audio', 'the browser refused to open sound (' + reasonOf(error) + '); the game is silent');
      return;
    }
    for (const name of Object.keys(SOUNDS)) decodeSound(name);
  }

  function decodeSound(name) {
    fetchSound(name)
      .then((bytes) => audio.context.decodeAudioData(bytes))
      .then(
        (buffer) => {
          audio.buffers.set(name, buffer);
          const since = audio.waiting.get(name);
          audio.waiting.delete(name);
          if (since !== undefined && (SONGS.has(name) || performance.now() - since < LATE_MS)) soundStart(name);
        },
        (error) => {
          audio.buffers.set(name, null);
          audio.waiting.delete(name);
          warnOnce('sound:' + name, 'the sound ' + SOUNDS[name] + ' did not load (' + reasonOf(error) + '); it stays silent');
        },
      );
  }

  // The first gesture makes the audio context and lets the page sound.
  function unlockSound() {
    if (audio.running || audio.silent) return;
    if (!audio.context) makeAudioContext();
    if (!audio.context) return;
    const resumed = audio.context.resume();
    if (resumed && resumed.then) {
      resumed.then(
        () => {
          if (audio.context.state === 'running') soundRuns();
        },
        (error) => warnOnce('audio', 'the browser refused to start sound (' + reasonOf(error) + '); the game is silent'),
      );
    } else if (audio.context.state === 'running') {
      soundRuns();
    }
  }
  for (const type of ['pointerdown', 'pointerup', 'keydown', 'touchend', 'click']) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  function soundRuns() {
    if (audio.running) return;
    audio.running = true;
    if (playing()) program.game.soundMayStart();
  }

  // Every sound of the game has a device; one whose file or whose audio
  // failed stays silent, which the page has said once, with the reason.
  function soundOpen(name) {
    return Object.prototype.hasOwnProperty.call(SOUNDS, name);
  }

  function soundStart(name) {
    if (!audio.context || audio.silent) return;
    // One song sounds at a time, as the desktop's one music stream: the one started last.
    if (SONGS.has(name)) for (const song of SONGS) if (song !== name) soundStop(song);
    const buffer = audio.buffers.get(name);
    if (!buffer) {
      if (buffer === undefined) audio.waiting.set(name, performance.now());
      return;
    }
    stopSource(name);
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.context.destination);
    source.onended = () => {
      if (audio.playing.get(name) === source) audio.playing.delete(name);
    };
    source.start();
    audio.playing.set(name, source);
  }

  function stopSource(name) {
    const source = audio.playing.get(name);
    if (!source) return;
    audio.playing.delete(name);
    try {
      source.stop();
    } catch (error) {
      // Already over.
    }
  }

  function soundStop(name) {
    audio.waiting.delete(name);
    stopSource(name);
  }

  // Every sound, the loss sound too, which the game never closes itself.
  function silenceAll() {
    audio.waiting.clear();
    for (const name of [...audio.playing.keys()]) stopSource(name);
  }

  probe.audio = () => ({
    state: audio.context ? audio.context.state : 'none',
    running: audio.running,
    silent: audio.silent,
    playing: [...audio.playing.keys()],
    loaded: [...audio.buffers].filter(([, b]) => b).map(([name]) => name),
  });

  // ---- A screen reader's part ----------------------------------------------
  // The board as one item (role application) named for the game, its summary
  // (the target, the score, how to play) as its description, and one element
  // per standing tile where the board draws it; the cursor's tile is the
  // item's active descendant, so a screen reader reads the tile the cursor
  // stops on. What happens is said through two live regions. The program
  // decides every word; this keeps the elements as it describes them.
  const access = document.getElementById('access');
  const accessSummary = document.getElementById('access-summary');
  const accessTiles = document.getElementById('access-tiles');
  const saidPolite = document.getElementById('said-polite');
  const saidAssertive = document.getElementById('said-assertive');
  const tileItems = new Map(); // tile index -> element
  const SAID_KEPT = 4;

  // Where each tile's element was last placed, as its box and the ratio.
  const placedAt = new WeakMap();

  function describeBoard(board) {
    for (const element of [access, saidPolite, saidAssertive]) {
      if (element.lang !== board.lang) element.lang = board.lang;
    }
    if (access.getAttribute('aria-label') !== board.name) access.setAttribute('aria-label', board.name);
    if (accessSummary.textContent !== board.summary) accessSummary.textContent = board.summary;
    const ratio = pixelRatio();
    const standing = new Set();
    for (const tile of board.tiles) {
      standing.add(tile.tile);
      let element = tileItems.get(tile.tile);
      if (!element) {
        element = document.createElement('div');
        element.id = 'tile-' + tile.tile;
        element.setAttribute('role', 'option');
        element.setAttribute('aria-selected', 'false');
        tileItems.set(tile.tile, element);
        accessTiles.appendChild(element);
      }
      if (element.getAttribute('aria-label') !== tile.name) element.setAttribute('aria-label', tile.name);
      // A fall step moves one tile: the others' styles are left untouched, so
      // the browser has no layout to redo for them.
      const placed = tile.box.join(',') + '@' + ratio;
      if (placedAt.get(element) !== placed) {
        placedAt.set(element, placed);
        const [x, y, w, h] = tile.box;
        const style = element.style;
        style.left = x / ratio + 'px';
        style.top = y / ratio + 'px';
        style.width = w / ratio + 'px';
        style.height = h / ratio + 'px';
      }
    }
    for (const [index, element] of tileItems) {
      if (standing.has(index)) continue;
      element.remove();
      tileItems.delete(index);
    }
    const focused = board.focused >= 0 ? 'tile-' + board.focused : null;
    for (const [index, element] of tileItems) {
      const selected = index === board.focused ? 'true' : 'false';
      if (element.getAttribute('aria-selected') !== selected) element.setAttribute('aria-selected', selected);
    }
    if (focused) access.setAttribute('aria-activedescendant', focused);
    else access.removeAttribute('aria-activedescendant');
  }

  // Before the first frame, the board's description is laid out in a task of
  // its own, the last one the program sent.
  let laterDescription = null;
  function describeWhenShown(board) {
    if (firstFrameShown) {
      laterDescription = null;
      describeBoard(board);
      return;
    }
    if (laterDescription === null) {
      nextTask(() => {
        const latest = laterDescription;
        laterDescription = null;
        if (latest) describeBoard(latest);
      });
    }
    laterDescription = board;
  }

  // Each announcement a new line of its region, so one said just before is
  // not cut short; the oldest lines go.
  function announce(text, assertive) {
    const region = assertive ? saidAssertive : saidPolite;
    const line = document.createElement('p');
    line.textContent = text;
    region.appendChild(line);
    while (region.childElementCount > SAID_KEPT) region.firstElementChild.remove();
  }

  // ---- The player's language -----------------------------------------------
  // The program chooses (the board's rule); the page hands it the address's
  // choice and the browser's list, and follows what it chose. The address's
  // word is only passed on, never shown.
  function playersLanguages() {
    let chosen = '';
    try {
      chosen = new URLSearchParams(window.location.search).get('lang') || '';
    } catch (error) {
      chosen = '';
    }
    const browser = navigator.languages && navigator.languages.length
      ? Array.from(navigator.languages)
      : [navigator.language || ''];
    return [chosen.replace(/\n/g, '')].concat(browser).join('\n');
  }
  // The program tells the language and the page's description in it; the
  // site has a manifest per language, the game's own Japanese one plain.
  let manifestHref = 'manifest.webmanifest';
  function speak(code, said) {
    document.documentElement.lang = code;
    const description = document.querySelector('meta[name="description"]');
    if (description) description.content = said;
    manifestHref = code === 'ja' ? 'manifest.webmanifest' : 'manifest-' + code + '.webmanifest';
    const manifest = document.querySelector('link[rel="manifest"]');
    if (manifest) manifest.href = manifestHref;
  }
  // The manifest (what installs the game as an app) is linked once the first
  // frame shows and the page is idle, in the player's language: the browser
  // fetches it and its icon as soon as it is linked, which on a slow line
  // would come before the first frame's pictures, and decodes the icon on
  // the page's thread, which beside the first frame's other work held it for
  // long.
  function linkManifest() {
    if (document.querySelector('link[rel="manifest"]')) return;
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = manifestHref;
    document.head.appendChild(link);
  }

  // ---- The game ended ------------------------------------------------------
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const playAgain = document.getElementById('play-again');
  function showEnded(said, again) {
    silenceAll();
    endedText.textContent = said;
    playAgain.textContent = again;
    canvas.classList.remove('shown');
    buttonRow.classList.remove('shown');
    access.hidden = true;
    ended.hidden = false;
    playAgain.focus();
  }
  playAgain.addEventListener('click', () => {
    ended.hidden = true;
    access.hidden = false;
    canvas.classList.add('shown');
    if (program) program.game.playAgain();
    showButtons();
  });

  // ---- The program's calls -------------------------------------------------
  const page = {
    width: () => canvas.width,
    height: () => canvas.height,
    pixelRatio,
    clip(x, y, w, h) {
      context.save();
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
    },
    unclip() {
      context.restore();
    },
    fill(x, y, w, h, r, g, b) {
      context.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      context.fillRect(x, y, w, h);
    },
    picture(file, x, y, w, h, parts) {
      let entry = laterCopy(file, w, [x, y, w, h]) || picture(file, w);
      if (entry.state === 'loading') entry.waiting.push([x, y, w, h]);
      if (entry.state !== 'ready') entry = readyCopy(file);
      if (!entry) return false;
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      for (const [px, py, pw, ph] of parts) {
        context.save();
        context.beginPath();
        context.rect(px, py, pw, ph);
        context.clip();
        context.drawImage(entry.image, x, y, w, h);
        context.restore();
      }
      return true;
    },
    label(label) {
      const [ax, ay, aw, ah] = label.area;
      if (aw <= 0 || ah <= 0) return;
      // Each look of a label is drawn once and copied after: the banner
      // slides its same text down the board thirty-three times a second.
      const sprite = labelSprite(label);
      context.drawImage(sprite, ax, ay);
    },
    measure(font, text) {
      return measured(font, text);
    },
    penPositions(font, text) {
      const pens = [0];
      let prefix = '';
      for (const character of text) {
        prefix += character;
        pens.push(measured(font, prefix)[0]);
      }
      return pens;
    },
    repaint: askRepaint,
    startTick,
    stopTick,
    makeButton,
    placeButton,
    focusButton(name) {
      wantedFocus = name;
      const entry = buttons.get(name);
      if (!entry) return;
      focusing = true;
      entry.element.focus({ preventScroll: true });
      focusing = false;
    },
    focusBoard() {
      wantedFocus = null;
      focusing = true;
      // The button that had the focus paints itself as it loses it (its blur).
      // The board's item takes it: a screen reader reads the cursor's tile.
      access.focus({ preventScroll: true });
      focusing = false;
    },
    linkPointer(over) {
      canvas.style.cursor = over ? 'url("images/icon-32.png") 16 16, pointer' : '';
    },
    open(address) {
      probe.opened.push(address);
      // A tab of its own, which cannot reach back into the game.
      window.open(address, '_blank', 'noopener,noreferrer');
    },
    ended: showEnded,
    accessible: describeWhenShown,
    announce,
    languages: playersLanguages,
    language: speak,
    soundSent(command) {
      probe.sounds.push(command);
    },
    soundOpen,
    soundStart,
    soundStop,
    log(warning, line) {
      if (warning) console.warn(line);
      else console.log(line);
    },
    random() {
      // The checks script the deal; a player's game draws from the program's own source.
      if (typeof window.piloraRandom !== 'function') return -1;
      const r = Number(window.piloraRandom());
      return r >= 0 && r < 1 ? r : -1;
    },
    wantPicture(file, w, h) {
      picture(file, w);
    },
  };

  // Labels as drawn, by everything that makes their look: a few dozen at most
  // (the laments, the prompts, the score's numbers, the banner's two colours).
  const sprites = new Map();
  const SPRITES_MOST = 64;
  const drawnFonts = new Set(); // every font a label has been drawn in
  function labelSprite(label) {
    const [ax, ay, aw, ah] = label.area;
    const [bx, by, bw, bh] = label.box;
    const key = JSON.stringify([label.font, label.underline, label.scale, label.colour, label.back,
      bx - ax, by - ay, bw, bh, aw, ah, label.lines]);
    let sprite = sprites.get(key);
    if (sprite) return sprite;
    if (sprites.size >= SPRITES_MOST) sprites.clear();
    sprite = document.createElement('canvas');
    sprite.width = aw;
    sprite.height = ah;
    const c = sprite.getContext('2d');
    if (label.back) {
      c.fillStyle = rgb(label.back);
      c.fillRect(bx - ax, by - ay, bw, bh);
    }
    c.translate(bx - ax, by - ay);
    c.scale(label.scale, label.scale);
    c.font = label.font;
    drawnFonts.add(label.font);
    c.textBaseline = 'alphabetic';
    c.textAlign = 'left';
    c.fillStyle = label.colour ? rgb(label.colour) : 'ButtonText';
    for (const line of label.lines) {
      c.fillText(line.text, line.x, line.baseline);
      if (label.underline) {
        const size = parseFloat(/([0-9.]+)px/.exec(label.font)[1]);
        const width = c.measureText(line.text).width;
        c.fillRect(line.x, line.baseline + Math.max(1, size / 10), width, Math.max(1, size / 16));
      }
    }
    sprites.set(key, sprite);
    return sprite;
  }

  // Each run of text measured once per font: a line's pens are its
  // prefixes, which wrapping the same label again, or at another size of the
  // window, asks for again.
  const measures = new Map(); // font -> Map(text -> [advance, extent, ascent, descent])
  function measured(font, text) {
    let byText = measures.get(font);
    if (!byText) {
      byText = new Map();
      measures.set(font, byText);
    }
    let m = byText.get(text);
    if (!m) {
      const metrics = measureContext(font).measureText(text);
      m = [metrics.width, Math.max(metrics.width, metrics.actualBoundingBoxRight || 0),
        metrics.fontBoundingBoxAscent, metrics.fontBoundingBoxDescent];
      byText.set(text, m);
    }
    return m;
  }

  // A context of its own for measuring, its font set only when it changes.
  let measuring = null;
  let measuringFont = null;
  function measureContext(font) {
    if (!measuring) measuring = document.createElement('canvas').getContext('2d');
    if (font !== measuringFont) {
      measuring.font = font;
      measuringFont = font;
    }
    return measuring;
  }

  // ---- The offline copy ----------------------------------------------------
  // Registered after the first frame, so storing the game never slows it.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      warnOnce('offline', 'this page is not served where a service worker may run; it will not play offline');
      return;
    }
    navigator.serviceWorker.addEventListener('message', (event) => {
      const data = event.data || {};
      if (data.type === 'storage-refused') {
        warnOnce('storage', 'the offline copy could not be stored (' + String(data.reason) +
          '); the game plays, but not without the network');
      }
    });
    navigator.serviceWorker.startMessages();
    navigator.serviceWorker.register('sw.js').catch((error) => {
      warnOnce('offline', 'the offline copy could not be set up (' + reasonOf(error) + ')');
    });
  }

  // What the first frame needs not, once it is on the screen: the other
  // faces and the sharper copies; then, each when the page is idle, the
  // manifest, the songs and the offline copy: none may hold up the board,
  // nor the player's first taps.
  function afterFirstFrame() {
    loadLaterFaces();
    askLaterCopies();
    inTurnWhenIdle([linkManifest, fetchSounds, keepOffline]);
  }

  // ---- Start -------------------------------------------------------------
  // The program, the fonts and the first frame's pictures load side by side;
  // the game starts once the fonts are settled, so its texts are laid out in
  // them, and the canvas shows once its first frame has all it asked for.
  let fontsSettled = false;
  let programRuns = false;
  function startWhenReady() {
    if (started || !fontsSettled || !programRuns) return;
    started = true;
    performance.mark('pilora-start');
    probe.state = () => program.game.state();
    // The window first, then its game, each a task.
    program.game.start();
    nextTask(() => {
      program.game.load();
      if (audio.running) program.game.soundMayStart();
    });
  }

  function startProgram() {
    if (typeof createPilora !== 'function') {
      warnOnce('program', 'the game\'s program did not load');
      return;
    }
    // The program's module is this object; its calls appear on it once it runs.
    program = {
      page,
      canvas,
      locateFile: (path, prefix) => prefix + (path === 'pilora.wasm' ? SITE.program : path),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => warnOnce('abort', 'the game stopped: ' + String(what)),
      onRuntimeInitialized() {
        performance.mark('pilora-program-runs');
        programRuns = true;
        // main() runs next and asks for the first frame's pictures; then the
        // game starts, in a task of its own.
        nextTask(startWhenReady);
      },
    };
    createPilora(program).catch((error) =>
      warnOnce('program', 'the game\'s program did not start (' + reasonOf(error) + ')'));
  }

  measureBacking();
  followSize();
  addUnseenFace();
  pending += 1;
  // A face's first use in a canvas reads it in, which is slow: done while
  // the program is still on its way, not in the game's first layout.
  function warmFonts() {
    for (const font of SITE.fonts) {
      if (font.firstFrame === false) continue;
      const first = /U\+([0-9A-F]+)/i.exec(font.unicodeRange || '');
      if (first) measured('16px "' + font.family + '"', String.fromCodePoint(parseInt(first[1], 16)));
    }
  }

  loadFonts().then(() => {
    performance.mark('pilora-fonts');
    if (!programRuns) warmFonts();
    pending -= 1;
    fontsSettled = true;
    startWhenReady();
  });
  // The program's start and the canvas's pixels each in a task of their
  // own: in the script's own run they made one long task of it on a phone.
  nextTask(startProgram);
  nextTask(makePixels);
})();

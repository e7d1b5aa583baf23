// The page around the game's program: the canvas and its size in device
// pixels, the pictures and fonts it draws with, the offline copy, and the calls
// the program makes into the page (Module.page). The program decides what is
// drawn, where and when; this file only does it with the browser's calls.
'use strict';

(function () {
  // Filled in when the site is laid out (web/make_site.py).
  const SITE = {
    version: '__PILORA_VERSION__',
    fonts: __PILORA_FONTS__,
  };

  // What the checks and the benchmark read; nothing here steers the game.
  const probe = (window.pilora = { version: SITE.version, ticks: 0, firstFrameAt: null, warnings: [] });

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

  // ---- Fonts -------------------------------------------------------------
  // The game's faces, cut to the glyphs it draws; a face that does not load
  // leaves the browser's own Japanese fonts in its place.
  const FAMILIES = {
    gothic: '"pilora-gothic", "IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", sans-serif',
    pop: '"pilora-pop", "pilora-pop-fallback", "Reggae One", "M PLUS 1", "Noto Sans CJK JP", sans-serif',
  };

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
        return face.load().then(
          (loaded) => document.fonts.add(loaded),
          (error) => warnOnce('font:' + font.family,
            'the font ' + font.file + ' did not load (' + reasonOf(error) + '); a fallback font stands in'),
        );
      }),
    );
  }

  // ---- Pictures ----------------------------------------------------------
  // Decoded by the browser, each file once; a picture that fails is drawn by
  // the program's stand-in, and a picture that arrives late asks for a repaint.
  const pictures = new Map(); // file -> { image, state: 'loading' | 'ready' | 'failed' }
  let pending = 0;

  function picture(file) {
    let entry = pictures.get(file);
    if (entry) return entry;
    const image = new Image();
    entry = { image, state: 'loading' };
    pictures.set(file, entry);
    pending += 1;
    image.decoding = 'async';
    image.onload = () => {
      entry.state = 'ready';
      pending -= 1;
      repaint();
    };
    image.onerror = () => {
      entry.state = 'failed';
      pending -= 1;
      warnOnce('picture:' + file, 'the picture ' + file + ' did not load; a plain colour stands in');
      repaint();
    };
    image.src = file;
    return entry;
  }

  function pictureFile(name, dense) {
    return 'images/' + name + (dense ? '@2x' : '') + '.jpg';
  }

  // ---- Canvas ------------------------------------------------------------
  // The backing store is the canvas's CSS size times the device's pixel
  // ratio, exactly when the browser can say so, so nothing is resampled.
  const canvas = document.getElementById('board');
  const context = canvas.getContext('2d', { alpha: false });
  let program = null;

  function setBackingSize(width, height) {
    width = Math.max(1, width);
    height = Math.max(1, height);
    if (canvas.width === width && canvas.height === height) return false;
    canvas.width = width;
    canvas.height = height;
    return true;
  }

  function measureBacking() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    return setBackingSize(Math.round(box.width * ratio), Math.round(box.height * ratio));
  }

  // A repaint asked for before the program runs is its first paint anyway.
  function repaint() {
    if (program && program._pilora_resized) program._pilora_resized();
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
        const changed = agrees ? setBackingSize(exact.inlineSize, exact.blockSize) : measureBacking();
        if (changed) repaint();
      });
      try {
        observer.observe(canvas, { box: 'device-pixel-content-box' });
      } catch (error) {
        observer.observe(canvas);
      }
    }
    // A turn of a phone, or the window moved to a screen of another density.
    const refit = () => {
      if (measureBacking()) repaint();
    };
    window.addEventListener('resize', refit);
    window.addEventListener('orientationchange', refit);
  }

  function rgb(r, g, b) {
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  let firstFrameShown = false;
  const page = {
    width: () => canvas.width,
    height: () => canvas.height,
    fill(x, y, w, h, r, g, b) {
      context.fillStyle = rgb(r, g, b);
      context.fillRect(x, y, w, h);
    },
    background(x, y, w, h, dense) {
      const entry = picture(pictureFile('background', dense));
      if (entry.state !== 'ready') return false;
      context.drawImage(entry.image, x, y, w, h);
      return true;
    },
    text(text, x, y, pixels, r, g, b) {
      context.font = '900 ' + pixels + 'px ' + FAMILIES.gothic;
      context.fillStyle = rgb(r, g, b);
      context.textBaseline = 'alphabetic';
      context.fillText(text, x, y);
    },
    painted() {
      // The first frame is the first one with every picture it asked for.
      if (firstFrameShown || pending > 0) return;
      firstFrameShown = true;
      canvas.classList.add('shown');
      requestAnimationFrame(() => {
        probe.firstFrameAt = performance.now();
        performance.mark('pilora-first-frame');
        afterFirstFrame();
      });
    },
    ticked(ticks) {
      probe.ticks = ticks;
    },
  };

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

  function afterFirstFrame() {
    keepOffline();
  }

  // ---- Start -------------------------------------------------------------
  function startProgram() {
    const script = document.createElement('script');
    script.src = 'pilora.js';
    script.onerror = () => warnOnce('program', 'the game\'s program did not load');
    script.onload = () => {
      // The program's module is this object; its calls appear on it once it runs.
      program = {
        page,
        canvas,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => warnOnce('abort', 'the game stopped: ' + String(what)),
      };
      createPilora(program).catch((error) =>
        warnOnce('program', 'the game\'s program did not start (' + reasonOf(error) + ')'));
    };
    document.head.appendChild(script);
  }

  // The program, the fonts and the pictures it asks for load side by side;
  // the canvas is shown once all of them are there and painted.
  measureBacking();
  followSize();
  pending += 1;
  loadFonts().then(() => {
    pending -= 1;
    repaint();
  });
  startProgram();
})();

// The browser side of the web backend: the canvas and its WebGL context, the
// page's events kept for the message pump, the yield to the browser, the
// message box drawn in the page, the Fullscreen API, Pointer Lock, the sound
// and the font atlas. The page (page/vellamor-page.js) shows the box and the
// end of the game; everything here is called from platform/web/*.cpp.
mergeInto(LibraryManager.library, {
  $VLWEB__deps: ['$Browser', '$GL'],
  $VLWEB__postset: 'VLWEB.measureRefresh();',
  $VLWEB: {
    events: [],          // [kind, a, b] waiting for the pump
    cursorHidden: false, // the game hid the cursor: clicks ask for Pointer Lock
    channel: null,
    wake: null,
    audio: null,
    gesture: false,      // the page has seen a user gesture
    canvas: function() { return Module['canvas']; },
    push: function(kind, a, b) { VLWEB.events.push([kind, a | 0, b | 0]); },
    // KeyboardEvent.code to Windows virtual-key codes.
    keyCode: function(code) {
      var m;
      if ((m = /^Key([A-Z])$/.exec(code))) return m[1].charCodeAt(0);
      if ((m = /^Digit([0-9])$/.exec(code))) return m[1].charCodeAt(0);
      if ((m = /^F([0-9]+)$/.exec(code)) && +m[1] >= 1 && +m[1] <= 12) return 0x6F + (+m[1]);
      if ((m = /^Numpad([0-9])$/.exec(code))) return 0x60 + (+m[1]);
      var named = {
        Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, Pause: 0x13, CapsLock: 0x14,
        Escape: 0x1B, Space: 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
        ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, PrintScreen: 0x2C,
        Insert: 0x2D, Delete: 0x2E, MetaLeft: 0x5B, MetaRight: 0x5C, ContextMenu: 0x5D,
        NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadDecimal: 0x6E,
        NumpadDivide: 0x6F, NumLock: 0x90, ScrollLock: 0x91, ShiftLeft: 0x10, ShiftRight: 0x10,
        ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12, Semicolon: 0xBA,
        Equal: 0xBB, Comma: 0xBC, Minus: 0xBD, Period: 0xBE, Slash: 0xBF, Backquote: 0xC0,
        BracketLeft: 0xDB, Backslash: 0xDC, BracketRight: 0xDD, Quote: 0xDE
      };
      return named[code] || 0;
    },
    down: {},  // virtual keys held, released on blur
    listen: function() {
      if (VLWEB.listening) return;
      VLWEB.listening = true;
      var canvas = VLWEB.canvas();
      var page = Module['vellamorPage'] || {};
      var keyEvent = function(e, isDown) {
        if (page.boxOpen && page.boxOpen()) return;  // the box takes its own keys
        if (page.inputLocked) return;                 // a replay plays alone
        var vk = VLWEB.keyCode(e.code);
        if (!vk) return;
        e.preventDefault();
        VLWEB.gesture = true;
        VLWEB.startAudio();
        if (isDown) VLWEB.down[vk] = true; else delete VLWEB.down[vk];
        VLWEB.push(isDown ? 1 : 2, vk, (e.repeat ? 1 : 0) | (e.altKey ? 2 : 0));
      };
      window.addEventListener('keydown', function(e) { keyEvent(e, true); }, true);
      window.addEventListener('keyup', function(e) { keyEvent(e, false); }, true);
      window.addEventListener('blur', function() {
        for (var vk in VLWEB.down) VLWEB.push(2, +vk, 0);
        VLWEB.down = {};
        VLWEB.push(4, 0, 0);
      });
      window.addEventListener('focus', function() { VLWEB.push(5, 0, 0); });
      document.addEventListener('fullscreenchange', function() {
        if (!document.fullscreenElement) VLWEB.push(6, 0, 0);
      });
      // Browsers report the pointer's jump into the lock as movement in its
      // first moments (from the request on); those would turn the view by
      // themselves.
      document.addEventListener('pointerlockchange', function() { VLWEB.lockedAt = performance.now(); });
      document.addEventListener('mousemove', function(e) {
        if (page.inputLocked || document.pointerLockElement !== canvas) return;
        if (performance.now() - (VLWEB.lockedAt || 0) < 150) return;
        VLWEB.push(3, e.movementX, e.movementY);
      });
      canvas.addEventListener('mousedown', function() {
        VLWEB.gesture = true;
        VLWEB.startAudio();
        if (VLWEB.cursorHidden && document.pointerLockElement !== canvas && canvas.requestPointerLock) {
          VLWEB.lockedAt = performance.now();
          canvas.requestPointerLock();
        }
      });
    },
    // The yield, chosen once from the display's refresh (see vlweb_yield).
    refreshHz: 0,
    measureRefresh: function() {
      if (VLWEB.measuring) return;
      VLWEB.measuring = true;
      var stamps = [];
      var step = function(t) {
        stamps.push(t);
        if (stamps.length < 21) return requestAnimationFrame(step);
        var gaps = [];
        for (var i = 1; i < stamps.length; i++) gaps.push(stamps[i] - stamps[i - 1]);
        gaps.sort(function(a, b) { return a - b; });
        VLWEB.refreshHz = 1000 / gaps[gaps.length >> 1];  // the median, past any stall
      };
      requestAnimationFrame(step);
    },
    yieldMode: function() {
      var forced = Module['vellamorYield'];
      if (forced) return forced;
      var hz = VLWEB.refreshHz;
      if (!hz) return 'message-channel';
      var ratio = hz / 60, whole = Math.round(ratio);
      var multiple = (whole === 1 || whole === 2 || whole === 4) && Math.abs(ratio - whole) < 0.03 * whole;
      return multiple ? 'animation-frame' : 'message-channel';
    },
    startAudio: function() {
      var a = VLWEB.audio;
      if (a && a.paused && VLWEB.gesture) {
        var p = a.play();
        if (p && p.catch) p.catch(function() {});
      }
    }
  },

  vlweb_open_canvas__deps: ['$VLWEB'],
  vlweb_open_canvas: function(width, height) {
    var canvas = VLWEB.canvas();
    if (!canvas) return 0;
    canvas.width = width;
    canvas.height = height;
    VLWEB.listen();
    return 1;
  },

  vlweb_create_context__deps: ['$VLWEB', '$Browser'],
  vlweb_create_context: function() {
    var canvas = VLWEB.canvas();
    if (Module.ctx) return 1;  // one WebGL context for the page's one canvas
    var ctx = Browser.createContext(canvas, true, true,
      {antialias: false, alpha: false, depth: true, stencil: false, preserveDrawingBuffer: true});
    return ctx ? 1 : 0;
  },

  vlweb_set_title__deps: ['$VLWEB'],
  vlweb_set_title: function(text) {
    var title = UTF8ToString(text);
    document.title = title;
    var page = Module['vellamorPage'];
    if (page && page.title) page.title(title);
  },

  // Back to the browser once a frame. At a refresh of 60, 120 or 240 Hz an
  // animation frame: the busy-wait tunes the loop onto one frame every one,
  // two or four refreshes. At any other refresh (75, 144, 165 Hz...) no
  // whole number of refreshes makes 60 frames a second, and the busy-wait
  // would settle off the band or never: there a message-channel task, which
  // runs as soon as pending input and painting allow, leaves the pace to the
  // busy-wait as on the desktop. The refresh is measured while the start box
  // is up; until it is known, the message channel is used.
  vlweb_yield__deps: ['$VLWEB'],
  vlweb_yield: function() {
    // Frames shown so far, for the page and its tests.
    window.vellamorFrames = (window.vellamorFrames | 0) + 1;
    var mode = VLWEB.yieldMode();
    window.vellamorYieldMode = mode;
    return Asyncify.handleSleep(function(wakeUp) {
      // A game the page replaced by another stays where it is, for good.
      if (Module['vellamorStopped']) return;
      if (mode === 'animation-frame') {
        requestAnimationFrame(function() { wakeUp(); });
        return;
      }
      if (!VLWEB.channel) {
        VLWEB.channel = new MessageChannel();
        VLWEB.channel.port1.onmessage = function() {
          var w = VLWEB.wake;
          VLWEB.wake = null;
          if (w) w();
        };
      }
      VLWEB.wake = wakeUp;
      VLWEB.channel.port2.postMessage(0);
    });
  },

  // The next event for the pump: 0 when none; kind, a and b written out.
  vlweb_next_event__deps: ['$VLWEB'],
  vlweb_next_event: function(out) {
    var e = VLWEB.events.shift();
    if (!e) return 0;
    HEAP32[out >> 2] = e[0];
    HEAP32[(out >> 2) + 1] = e[1];
    HEAP32[(out >> 2) + 2] = e[2];
    return 1;
  },

  // The page draws the box; its keys and clicks are answered by the core's
  // box rules (vlweb_box_key, vlweb_box_mouse), called while the game sleeps.
  vlweb_show_box__deps: ['$VLWEB'],
  vlweb_show_box: function(text, caption, type, labels) {
    var page = Module['vellamorPage'];
    if (!page || !page.showBox) return -1;
    var t = UTF8ToString(text), c = UTF8ToString(caption);
    var names = UTF8ToString(labels).split('\n').filter(function(n) { return n; });
    return Asyncify.handleSleep(function(wakeUp) {
      var controls = {
        key: function(code, shift) {
          var vk = VLWEB.keyCode(code);
          return vk ? Module['_vlweb_box_key'](vk, shift ? 1 : 0) : 0;
        },
        mouseDown: function(index) { Module['_vlweb_box_mouse'](1, index); },
        mouseUp: function(index) { return Module['_vlweb_box_mouse'](0, index); },
        focus: function() { return Module['_vlweb_box_focus'](); }
      };
      page.showBox(t, c, type, names, controls, function(answer) {
        VLWEB.gesture = true;
        VLWEB.startAudio();
        wakeUp(answer);
      });
    });
  },

  // Full screen for the page's game element; 1 when the browser agreed.
  vlweb_fullscreen__deps: ['$VLWEB'],
  vlweb_fullscreen: function(enter) {
    var page = Module['vellamorPage'] || {};
    var element = page.fullscreenElement ? page.fullscreenElement() : VLWEB.canvas();
    if (!enter) {
      if (document.fullscreenElement && document.exitFullscreen) {
        var p = document.exitFullscreen();
        if (p && p.catch) p.catch(function() {});
      }
      return 1;
    }
    // Every call goes through handleSleep: a rewind must find the same
    // path as the call that slept, whatever full screen is by then.
    return Asyncify.handleSleep(function(wakeUp) {
      if (document.fullscreenElement === element) return wakeUp(1);
      if (!element.requestFullscreen) return wakeUp(0);
      var settled = false;
      var done = function(ok) { if (!settled) { settled = true; wakeUp(ok); } };
      try {
        element.requestFullscreen().then(function() { done(1); }, function() { done(0); });
      } catch (err) {
        done(0);
      }
      // A browser that neither grants nor refuses counts as a refusal.
      setTimeout(function() { done(0); }, 2000);
    });
  },

  vlweb_in_fullscreen: function() { return document.fullscreenElement ? 1 : 0; },

  vlweb_show_cursor__deps: ['$VLWEB'],
  vlweb_show_cursor: function(shown) {
    var canvas = VLWEB.canvas();
    VLWEB.cursorHidden = !shown;
    canvas.style.cursor = shown ? 'default' : 'none';
    if (shown && document.pointerLockElement === canvas && document.exitPointerLock) {
      document.exitPointerLock();
    }
  },

  // Loops the wave from its bytes; it starts at the first user gesture.
  vlweb_play_sound__deps: ['$VLWEB'],
  vlweb_play_sound: function(bytes, length, loop) {
    var data = HEAPU8.slice(bytes, bytes + length);
    var url = URL.createObjectURL(new Blob([data], {type: 'audio/wav'}));
    if (VLWEB.audio) VLWEB.audio.pause();
    var a = new Audio(url);
    a.loop = !!loop;
    VLWEB.audio = a;
    VLWEB.startAudio();
    return 1;
  },

  vlweb_stop_sound__deps: ['$VLWEB'],
  vlweb_stop_sound: function() {
    if (VLWEB.audio) VLWEB.audio.pause();
    VLWEB.audio = null;
  },

  vlweb_sound_playing__deps: ['$VLWEB'],
  vlweb_sound_playing: function() { return VLWEB.audio ? 1 : 0; },

  // Draws the glyphs first..first+count-1 of the CSS font into an RGBA atlas
  // of `cell` x `cell` cells, 16 a row, white on transparent, and writes
  // each glyph's advance; the atlas is `cell * 16` wide.
  vlweb_font_atlas: function(cssFont, first, count, cell, pixels, advances, ascent) {
    var font = UTF8ToString(cssFont);
    var rows = Math.ceil(count / 16);
    var c = document.createElement('canvas');
    c.width = cell * 16;
    c.height = cell * rows;
    var g = c.getContext('2d');
    g.font = font;
    g.textBaseline = 'alphabetic';
    g.fillStyle = '#fff';
    var m = g.measureText('M');
    var asc = Math.round(m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || cell * 0.75);
    HEAP32[ascent >> 2] = asc;
    for (var i = 0; i < count; i++) {
      var ch = String.fromCharCode(first + i);
      var x = (i % 16) * cell, y = Math.floor(i / 16) * cell;
      g.fillText(ch, x, y + asc);
      HEAP32[(advances >> 2) + i] = Math.round(g.measureText(ch).width);
    }
    var img = g.getImageData(0, 0, c.width, c.height).data;
    HEAPU8.set(img, pixels);
    return rows;
  },

  // The emulation's current colour (glColor*), which a raster position takes.
  vlweb_current_color: function(out) {
    var c = GLImmediate.clientColor || [1, 1, 1, 1];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = c[i];
  },

  // Which matrix glMatrixMode last chose: 0 model-view, 1 projection.
  vlweb_matrix_mode: function() { return GLImmediate.currentMatrix | 0; },

  vlweb_screen_size: function(out) {
    HEAP32[out >> 2] = screen.width | 0;
    HEAP32[(out >> 2) + 1] = screen.height | 0;
  },

  // Tells the page something: `what` names the page's handler, `text` its text.
  vlweb_tell_page: function(what, text, number) {
    var page = Module['vellamorPage'];
    var name = UTF8ToString(what);
    if (page && page[name]) page[name](text ? UTF8ToString(text) : number);
  }
});

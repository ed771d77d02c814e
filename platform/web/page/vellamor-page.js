// The page around the game: which world to play (the shipped maze, ?seed=N
// [&size=WxH&stairs=K], ?world=URL or a folder the player picks), the
// message boxes the port asks for, the end page, the copied link, and the
// test hook ?replay=URL. Each play is a new instance of the wasm module.
'use strict';
(function() {
  var params = new URLSearchParams(location.search);
  var $ = function(id) { return document.getElementById(id); };
  var box = null;          // the open box: {key}
  var instance = null;     // the running module
  var localFiles = null;   // [{path, bytes}] from the folder picker

  window.vellamorReplayRows = [];
  window.vellamorEnded = null;

  // ---------------------------------------------------------------- boxes
  // Drawn here; which button a key or click presses is the platform's rule
  // (`controls`), the same as the desktop port's boxes.
  function showBox(text, caption, type, labels, controls, done) {
    var layer = $('boxLayer');
    var icon = {0x10: ['error', '\u2715'], 0x20: ['question', '?'], 0x30: ['warning', '!'],
                0x40: ['information', 'i']}[type & 0xF0];
    layer.innerHTML = '';
    var el = document.createElement('div');
    el.className = 'box';
    el.setAttribute('role', 'dialog');
    var cap = document.createElement('div');
    cap.className = 'caption';
    cap.textContent = caption;
    var body = document.createElement('div');
    body.className = 'body';
    if (icon) {
      var i = document.createElement('div');
      i.className = 'icon ' + icon[0];
      i.textContent = icon[1];
      body.appendChild(i);
    }
    var t = document.createElement('div');
    t.className = 'text';
    t.textContent = text;
    body.appendChild(t);
    var row = document.createElement('div');
    row.className = 'buttons';
    var buttons = [];
    function paint() {
      var focus = controls.focus();
      buttons.forEach(function(e, i) { e.className = i === focus ? 'focus' : ''; });
    }
    function finish(answer) {
      layer.hidden = true;
      layer.innerHTML = '';
      box = null;
      window.vellamorBox = null;
      document.removeEventListener('mouseup', release);
      done(answer);
    }
    // A release away from every button lets the pressed one go.
    function release() { if (box) controls.mouseUp(-1); }
    labels.forEach(function(label, index) {
      var button = document.createElement('button');
      button.textContent = label;
      button.tabIndex = -1;
      button.addEventListener('mousedown', function(e) {
        e.preventDefault();
        controls.mouseDown(index);
        paint();
      });
      button.addEventListener('mouseup', function(e) {
        e.preventDefault();
        e.stopPropagation();
        var answer = controls.mouseUp(index);
        if (answer > 0) finish(answer);
      });
      row.appendChild(button);
      buttons.push(button);
    });
    el.appendChild(cap);
    el.appendChild(body);
    el.appendChild(row);
    layer.appendChild(el);
    layer.hidden = false;
    box = {key: function(e) {
      var answer = controls.key(e.code, e.shiftKey);
      if (answer > 0) finish(answer); else paint();
    }};
    window.vellamorBox = {text: text, caption: caption, type: type, buttons: labels};
    (window.vellamorBoxLog = window.vellamorBoxLog || []).push(window.vellamorBox);
    document.addEventListener('mouseup', release);
    paint();
  }

  window.addEventListener('keydown', function(e) {
    if (!box) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    box.key(e);
  }, true);

  // ---------------------------------------------------------------- worlds
  function seedLink(seed) {
    var p = new URLSearchParams();
    p.set('seed', seed);
    if (params.get('size')) p.set('size', params.get('size'));
    if (params.get('stairs')) p.set('stairs', params.get('stairs'));
    return location.origin + location.pathname + '?' + p.toString();
  }

  function fetchBytes(url) {
    return fetch(url).then(function(r) {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer().then(function(b) { return new Uint8Array(b); });
    });
  }

  // The first of the names that the server has, else null.
  function fetchFirst(urls) {
    var i = 0;
    function next() {
      if (i >= urls.length) return Promise.resolve(null);
      var url = urls[i++];
      return fetchBytes(url).catch(next);
    }
    return next();
  }

  function variants(folder, name) {
    var seen = {}, out = [];
    [name, name.toUpperCase(), name.toLowerCase()].forEach(function(n) {
      if (!seen[n]) { seen[n] = 1; out.push(folder + n); }
    });
    return out;
  }

  // A world folder on a web server: world.txt, the textures it names and
  // the sound, each as named and else in upper or lower case.
  function fetchWorld(base) {
    base = base.replace(/\/+$/, '') + '/';
    var files = [];
    return fetchBytes(base + 'data/world.txt').then(function(world) {
      files.push({path: 'data/world.txt', bytes: world});
      var text = new TextDecoder('latin1').decode(world);
      var names = {};
      text.split(/\r?\n/).forEach(function(line) {
        if (line.charAt(0) === '#') {
          var name = line.slice(1, 20).replace(/[\r\n]/g, '');
          if (name && !/(^|[\\/])\.\.([\\/]|$)/.test(name) && !/^[\\/]|^[A-Za-z]:/.test(name)) names[name] = 1;
        }
      });
      var jobs = Object.keys(names).map(function(name) {
        var clean = name.replace(/[. ]+$/, '').replace(/\\/g, '/');
        return fetchFirst(variants(base + 'data/textures/', clean)).then(function(bytes) {
          if (bytes) files.push({path: 'data/textures/' + clean, bytes: bytes});
        });
      });
      jobs.push(fetchFirst(variants(base + 'data/sounds/', 'Sottofondo.wav')
                           .concat(variants(base + 'Data/Sounds/', 'Sottofondo.wav'))).then(function(bytes) {
        if (bytes) files.push({path: 'data/sounds/Sottofondo.wav', bytes: bytes});
      }));
      return Promise.all(jobs).then(function() { return files; });
    }, function() { return files; });  // no world file: the game's own box says so
  }

  function writeFiles(FS, root, files) {
    FS.mkdir(root);
    files.forEach(function(f) {
      var parts = f.path.split('/');
      var dir = root;
      for (var i = 0; i < parts.length - 1; i++) {
        dir += '/' + parts[i];
        try { FS.mkdir(dir); } catch (e) { /* there already */ }
      }
      FS.writeFile(root + '/' + f.path, f.bytes);
    });
  }

  // ---------------------------------------------------------------- playing
  function freshCanvas() {
    var old = $('canvas');
    var canvas = document.createElement('canvas');
    canvas.id = 'canvas';
    canvas.width = 1024;
    canvas.height = 768;
    canvas.tabIndex = 0;
    old.parentNode.replaceChild(canvas, old);
    return canvas;
  }

  function play() {
    $('end').hidden = true;
    window.vellamorEnded = null;
    window.vellamorReplayRows = [];
    window.vellamorFrames = 0;
    var seed = params.get('seed');
    var replayUrl = params.get('replay');
    var worldUrl = params.get('world');
    var prepare = [];
    var worldFiles = null, replayText = null;
    if (localFiles) {
      worldFiles = Promise.resolve(localFiles);
    } else if (worldUrl) {
      worldFiles = fetchWorld(new URL(worldUrl, location.href).href);
    }
    if (worldFiles) prepare.push(worldFiles.then(function(f) { worldFiles = f; }));
    if (replayUrl) {
      prepare.push(fetch(new URL(replayUrl, location.href).href).then(function(r) { return r.text(); })
        .then(function(t) { replayText = t; }));
    }
    $('link').textContent = '';
    var link = seed !== null && !localFiles && !worldUrl ? seedLink(seed) : location.href;
    window.vellamorLink = link;

    Promise.all(prepare).then(function() {
      // One game at a time: one still running never gets its turn again.
      if (instance) instance.vellamorStopped = true;
      var canvas = freshCanvas();
      var page = {
        boxOpen: function() { return !!box; },
        inputLocked: replayText !== null,
        showBox: showBox,
        fullscreenElement: function() { return $('game'); },
        title: function(t) { window.vellamorTitle = t; },
        replayRow: function(row) { window.vellamorReplayRows.push(row.replace(/\n$/, '')); },
        replayDone: function(text) { window.vellamorReplayText = text; console.log(text); },
        ended: ended
      };
      return createVellamor({canvas: canvas, vellamorPage: page,
                             vellamorYield: params.get('yield') || '',
                             print: function(t) { console.log(t); },
                             printErr: function(t) { console.warn(t); }}).then(function(m) {
        instance = m;
        var FS = m.FS;
        var dir = '/';
        if (worldFiles) {
          writeFiles(FS, '/world', worldFiles);
          dir = '/world';
        } else if (seed !== null) {
          var size = /^(\d+)x(\d+)$/.exec(params.get('size') || '12x12') || [0, 12, 12];
          var stairs = params.get('stairs') !== null ? +params.get('stairs') : 2;
          var made = m.ccall('vellamor_make_maze', 'number', ['number', 'number', 'number', 'number', 'string'],
                             [+seed, +size[1], +size[2], stairs, '/maze']);
          if (made === 0) {
            dir = '/maze';
            window.vellamorWorldText = FS.readFile('/maze/data/world.txt', {encoding: 'utf8'});
            window.vellamorRoute = FS.readFile('/maze/route.replay', {encoding: 'utf8'});
          }
        }
        if (replayText !== null) {
          FS.writeFile('/replay.script', replayText);
          m.ccall('vellamor_start_replay', 'number', ['string'], ['/replay.script']);
        }
        FS.chdir(dir);
        canvas.focus();
        m.callMain([]);
      });
    }).catch(function(err) {
      console.error(err);
      ended(-1);
    });
  }

  function ended(status) {
    var finished = instance ? instance.ccall('vellamor_finished', 'number', [], []) === 1 : false;
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
    if (document.pointerLockElement && document.exitPointerLock) document.exitPointerLock();
    // A game that ends before its first frame never had its window (the
    // game's own box has said why).
    var noWindow = !finished && !(window.vellamorFrames > 0);
    window.vellamorEnded = {finished: finished, noWindow: noWindow, status: status};
    $('endText').textContent = finished ? 'You reached the finish!'
        : noWindow ? 'The game could not open its window.' : 'The game has ended.';
    $('end').hidden = false;
  }

  $('again').addEventListener('click', play);
  $('newMaze').addEventListener('click', function() {
    var p = new URLSearchParams(params);
    p.set('seed', String(Math.floor(Math.random() * 1e9)));
    p.delete('world');
    p.delete('replay');
    location.search = '?' + p.toString();
  });
  $('copyLink').addEventListener('click', function() {
    $('link').textContent = window.vellamorLink;
    if (navigator.clipboard) navigator.clipboard.writeText(window.vellamorLink).catch(function() {});
  });
  $('ownWorld').addEventListener('click', function() { $('folder').click(); });
  $('folder').addEventListener('change', function(e) {
    var list = Array.prototype.slice.call(e.target.files);
    // Paths start with the folder's own name, which the world does not see.
    Promise.all(list.map(function(f) {
      return f.arrayBuffer().then(function(b) {
        return {path: f.webkitRelativePath.split('/').slice(1).join('/'), bytes: new Uint8Array(b)};
      });
    })).then(function(files) {
      localFiles = files.filter(function(f) { return f.path; });
      play();
    });
  });

  var script = document.createElement('script');
  script.src = 'vellamor.js';
  script.onload = play;
  document.body.appendChild(script);
})();

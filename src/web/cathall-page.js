// The page around the game: the canvas kept at the screen's size in device pixels, the loading
// bar, and the browser's events handed to the program (see src/web/main.cpp): pointer and touch,
// keys, the text field the on-screen keyboard types into, the history's back as the device's
// back key, and the page hidden or shown as the app going to the background or coming back.
(function () {
  'use strict';
  var canvas = document.getElementById('game');
  var field = document.getElementById('name');
  var bar = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var loading = document.getElementById('loading');
  var started = false;
  var leaving = false;

  // The program's event types and keys (platform::InputEvent).
  var T = { down: 0, move: 1, up: 2, key: 3, activate: 6, deactivate: 7, resize: 8, expose: 10 };
  var K = { back: 1, menu: 2, escape: 3, backspace: 5, del: 6, left: 7, right: 8, home: 9, end: 10, enter: 11, fullscreen: 13 };

  function send(type, x, y, id, key) {
    if (started) Module._cathall_event(type, x || 0, y || 0, id || 0, key || 0);
  }
  function sendKey(key) {
    send(T.key, 0, 0, 0, key);
    if (started) Module._cathall_handle_now();
  }
  function sendText(text, editing, cursor) {
    if (!started || (!text && !editing)) return;
    var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    Module._cathall_text_event(p, editing ? 1 : 0, cursor || 0);
    _free(p);
    Module._cathall_handle_now();
  }

  // The canvas holds one pixel for each of the screen's.
  function fit() {
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width === w && canvas.height === h) return;
    canvas.width = w;
    canvas.height = h;
    send(T.resize);
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', function () { setTimeout(fit, 100); });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

  // Sound may start only after the player's first gesture.
  function wakeSound() {
    var a = Module.cathallAudio;
    if (a && a.state === 'suspended') a.resume();
  }

  // Pointers: the mouse is 0, each finger 1 and up, in device pixels of the canvas.
  var fingers = {};
  function pointerId(e) {
    if (e.pointerType === 'mouse') return 0;
    if (!(e.pointerId in fingers)) {
      var used = {}, k;
      for (k in fingers) used[fingers[k]] = true;
      for (k = 1; used[k]; k++);
      fingers[e.pointerId] = k;
    }
    return fingers[e.pointerId];
  }
  function at(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  function pointer(type) {
    return function (e) {
      e.preventDefault();
      if (type === T.down) {
        wakeSound();
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        if (document.activeElement === field && e.target === canvas) field.blur();
      }
      var p = at(e), id = pointerId(e);
      if (type === T.up) delete fingers[e.pointerId];
      send(type, p[0], p[1], id);
      // Handled inside the gesture, so that a tap on the name field can open the keyboard.
      if (type !== T.move && started) Module._cathall_handle_now();
    };
  }
  canvas.addEventListener('pointerdown', pointer(T.down));
  canvas.addEventListener('pointermove', pointer(T.move));
  canvas.addEventListener('pointerup', pointer(T.up));
  canvas.addEventListener('pointercancel', pointer(T.up));
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  var keys = { Escape: K.escape, Backspace: K.backspace, Delete: K.del, ArrowLeft: K.left, ArrowRight: K.right,
               Home: K.home, End: K.end, Enter: K.enter, F11: K.fullscreen, ContextMenu: K.menu };
  window.addEventListener('keydown', function (e) {
    wakeSound();
    if (document.activeElement === field && (e.key === 'Backspace' || e.key.length === 1)) return;  // the field's own
    var k = keys[e.key];
    if (!k) return;
    e.preventDefault();
    sendKey(k);
  });

  // The text field over the game's name field: what is typed or composed goes to the game.
  var composing = false;
  field.addEventListener('beforeinput', function (e) {
    if (composing || e.isComposing) return;
    if (e.inputType === 'insertText' && e.data) {
      e.preventDefault();
      sendText(e.data, false);
    } else if (e.inputType === 'deleteContentBackward') {
      e.preventDefault();
      sendKey(K.backspace);
    } else if (e.inputType === 'insertLineBreak') {
      e.preventDefault();
      sendKey(K.enter);
    }
  });
  field.addEventListener('input', function () {
    if (composing || !field.value) return;
    sendText(field.value, false);
    field.value = '';
  });
  field.addEventListener('compositionstart', function () { composing = true; });
  field.addEventListener('compositionupdate', function (e) { sendText(e.data || '', true, (e.data || '').length); });
  field.addEventListener('compositionend', function (e) {
    composing = false;
    sendText('', true, 0);
    sendText(e.data || '', false);
    field.value = '';
  });
  field.addEventListener('paste', function (e) {
    var t = (e.clipboardData || window.clipboardData).getData('text');
    e.preventDefault();
    if (t) sendText(t, false);
  });

  // The browser's back is the device's back key: one entry of the history is kept ahead of the
  // game, and taken again after each back. Leaving (back on the title) lets the browser go.
  function guard() { history.pushState({ cathall: true }, ''); }
  window.addEventListener('popstate', function () {
    if (leaving || !started) return;
    guard();
    sendKey(K.back);
  });

  document.addEventListener('visibilitychange', function () {
    send(document.hidden ? T.deactivate : T.activate);
    if (!document.hidden) send(T.expose);
  });

  var total = 0;
  window.Module = {
    canvas: canvas,
    textField: field,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (text) {
      // "Downloading data... (loaded/total)", as the loader reports it.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        total = +m[2];
        bar.style.width = Math.min(100, 100 * m[1] / m[2]) + '%';
        statusLine.textContent = 'Loading Cat Hall… ' + Math.round(m[1] / 1048576 * 10) / 10 + ' of ' +
          Math.round(total / 1048576 * 10) / 10 + ' MB';
      } else if (!text && total) {
        bar.style.width = '100%';
      }
    },
    cathallStarted: function () {
      started = true;
      loading.style.display = 'none';
      fit();
      send(T.resize);
      if (!/[?&]demo=1/.test(location.search)) guard();
      Module.cathallStartedAt = performance.now();
      Module.cathallReady = true;
    },
    cathallLeave: function () {
      leaving = true;
      if (history.length > 1) history.back();
    },
    // ?walk=1: the walkthrough's result once it has played to its end.
    cathallWalkDone: function (result) { window.cathallWalk.result = result; },
    onAbort: function (what) { statusLine.textContent = 'Cat Hall could not start: ' + what; },
  };

  // ?walk=1: the walkthrough's next move for a finger outside the page (a browser test), with a
  // tap's point in the page's own (CSS) pixels: {number, move, what, ready, at, done, result}.
  window.cathallWalk = {
    result: null,
    next: function () {
      if (!started) return { number: 0, move: 'none', ready: false };
      var n = JSON.parse(UTF8ToString(Module._cathall_walk_next()));
      if (n.at) {
        var r = canvas.getBoundingClientRect();
        n.at = [r.left + n.at[0] * r.width / canvas.width, r.top + n.at[1] * r.height / canvas.height];
      }
      return n;
    },
  };
})();

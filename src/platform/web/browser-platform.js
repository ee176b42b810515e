// The browser's half of the web build's platform (see Browser.h): the canvas, the text field
// laid over it for the on-screen keyboard, WebAudio, localStorage, fetch, window.open and the
// language. The page (cathall-page.js) sets Module.canvas and Module.textField.
mergeInto(LibraryManager.library, {
  $CatPlat: {
    audio: null,
    buffers: {},
    playing: {},
    ended: [],
    next: 1,
    image: null,
    imageWords: null,
    context: null,
    string: function (s) {
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    },
    audioContext: function () {
      if (!CatPlat.audio) {
        var A = window.AudioContext || window.webkitAudioContext;
        if (!A) return null;
        CatPlat.audio = new A();
        Module.cathallAudio = CatPlat.audio;
      }
      return CatPlat.audio;
    },
    start: function (h) {
      var p = CatPlat.playing[h], ctx = CatPlat.audio, buffer = CatPlat.buffers[p.name];
      if (!buffer || !buffer.decoded || p.source || p.stopped) return;
      var offset = Math.min(p.startMs / 1000, buffer.decoded.duration);
      var source = ctx.createBufferSource();
      source.buffer = buffer.decoded;
      source.connect(ctx.destination);
      source.onended = function () {
        if (CatPlat.playing[h] && !CatPlat.playing[h].stopped) {
          delete CatPlat.playing[h];
          CatPlat.ended.push(h);
        }
      };
      p.source = source;
      p.startedAt = ctx.currentTime;
      p.offset = offset;
      source.start(0, offset);
    },
  },

  cathall_now_ms: function () { return performance.now(); },
  cathall_random_seed: function () { return Math.floor(Math.random() * 4294967296); },

  cathall_canvas_width: function () { return Module.canvas.width; },
  cathall_canvas_height: function () { return Module.canvas.height; },
  cathall_screen_width: function () { return Math.round(screen.width * (window.devicePixelRatio || 1)); },
  cathall_set_fullscreen: function (on) {
    try {
      if (on && !document.fullscreenElement) document.documentElement.requestFullscreen();
      if (!on && document.fullscreenElement) document.exitFullscreen();
    } catch (e) {}
  },
  cathall_fullscreen: function () { return document.fullscreenElement ? 1 : 0; },

  cathall_present__deps: ['$CatPlat'],
  cathall_present: function (pixels, width, height, x, y, w, h) {
    var canvas = Module.canvas;
    if (!CatPlat.context) CatPlat.context = canvas.getContext('2d', { alpha: false });
    if (x < 0) { w += x; x = 0; }
    if (y < 0) { h += y; y = 0; }
    w = Math.min(w, width - x, canvas.width - x);
    h = Math.min(h, height - y, canvas.height - y);
    if (w <= 0 || h <= 0) return;
    // Opaque ARGB words to the canvas's RGBA bytes (a little-endian word: A B G R), in an image
    // kept for the next frame of the same size (a fade's frames are each the whole screen).
    var image = CatPlat.image;
    if (!image || image.width !== w || image.height !== h) {
      image = CatPlat.image = CatPlat.context.createImageData(w, h);
      CatPlat.imageWords = new Uint32Array(image.data.buffer);
    }
    var out = CatPlat.imageWords, base = pixels >> 2;
    for (var row = 0; row < h; row++) {
      var from = base + (y + row) * width + x, to = row * w;
      for (var col = 0; col < w; col++) {
        var p = HEAPU32[from + col];
        out[to + col] = (0xFF000000 | (p & 0xFF00) | ((p >>> 16) & 0xFF) | ((p & 0xFF) << 16)) >>> 0;
      }
    }
    CatPlat.context.putImageData(image, x, y);
  },

  cathall_text_input: function (on, x, y, w, h) {
    var field = Module.textField;
    if (!field) return;
    if (!on) {
      field.blur();
      field.style.display = 'none';
      return;
    }
    var k = 1 / (window.devicePixelRatio || 1);
    field.style.display = 'block';
    field.style.left = x * k + 'px';
    field.style.top = y * k + 'px';
    field.style.width = Math.max(w * k, 40) + 'px';
    field.style.height = Math.max(h * k, 20) + 'px';
    field.value = '';
    field.focus({ preventScroll: true });
  },

  cathall_hand_cursor: function (hand) { Module.canvas.style.cursor = hand ? 'pointer' : 'default'; },
  cathall_leave: function () { if (Module.cathallLeave) Module.cathallLeave(); },

  cathall_audio_load__deps: ['$CatPlat'],
  cathall_audio_load: function (name, bytes, size) {
    var key = UTF8ToString(name);
    var ctx = CatPlat.audioContext();
    if (!ctx) return 0;
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    var entry = CatPlat.buffers[key] = { decoded: null };
    var done = function (b) {
      entry.decoded = b;
      for (var h in CatPlat.playing) if (CatPlat.playing[h].name === key) CatPlat.start(h);
    };
    var failed = function () { console.warn('cathall: sound ' + key + ' cannot be decoded by this browser'); };
    var p = ctx.decodeAudioData(copy, done, failed);
    if (p && p.catch) p.catch(failed);
    return 1;
  },

  cathall_audio_play__deps: ['$CatPlat'],
  cathall_audio_play: function (name, startMs) {
    var key = UTF8ToString(name);
    if (!CatPlat.buffers[key] || !CatPlat.audio) return -1;
    var h = CatPlat.next++;
    CatPlat.playing[h] = { name: key, startMs: startMs, source: null, stopped: false };
    // Until its sound is decoded (or the page's first tap lets sound start), an instance waits
    // at its start.
    CatPlat.start(h);
    return h;
  },

  cathall_audio_position__deps: ['$CatPlat'],
  cathall_audio_position: function (h) {
    var p = CatPlat.playing[h];
    if (!p) return 0;
    if (!p.source) return p.startMs;
    return (p.offset + (CatPlat.audio.currentTime - p.startedAt)) * 1000;
  },

  cathall_audio_stop__deps: ['$CatPlat'],
  cathall_audio_stop: function (h) {
    var p = CatPlat.playing[h];
    if (!p) return;
    p.stopped = true;
    if (p.source) try { p.source.stop(); } catch (e) {}
    delete CatPlat.playing[h];
  },

  cathall_audio_playing__deps: ['$CatPlat'],
  cathall_audio_playing: function (h) { return CatPlat.playing[h] ? 1 : 0; },

  cathall_audio_ended__deps: ['$CatPlat'],
  cathall_audio_ended: function () { return CatPlat.ended.length ? CatPlat.ended.shift() : -1; },

  cathall_storage_get__deps: ['$CatPlat'],
  cathall_storage_get: function (key) {
    var v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    return v === null ? 0 : CatPlat.string(v);
  },

  cathall_storage_set: function (key, value, bytes) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(value, bytes));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  cathall_storage_remove: function (key) {
    try {
      localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  cathall_http_send: function (id, method, url, contentType, body, bytes) {
    var init = { method: UTF8ToString(method), headers: {} };
    var type = UTF8ToString(contentType);
    if (type) init.headers['Content-Type'] = type;
    if (init.method !== 'GET' && init.method !== 'HEAD') init.body = UTF8ToString(body, bytes);
    var answer = function (status, text) {
      var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
      stringToUTF8(text, p, n);
      Module._cathall_http_answer(id, status, p, n - 1);
      _free(p);
    };
    fetch(UTF8ToString(url), init).then(function (r) {
      return r.text().then(function (t) { answer(r.status, t); });
    }).catch(function (e) { answer(0, 'the request failed: ' + e); });
  },

  cathall_open_url: function (url) {
    // (With "noopener" window.open answers null even when it opened the page.)
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
  },

  cathall_language__deps: ['$CatPlat'],
  cathall_language: function () { return CatPlat.string(navigator.language || 'en-US'); },
});

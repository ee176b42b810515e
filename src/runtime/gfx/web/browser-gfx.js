// The browser's half of the web build's drawing (see Browser.h): text measured and drawn with a
// canvas, SVG drawings parsed with DOMParser, decoded as images and rastered with drawImage into
// the program's surfaces (premultiplied ARGB32 in its memory).
mergeInto(LibraryManager.library, {
  $CatGfx: {
    measurer: null,
    mask: null,
    fonts: {},
    docs: {},
    next: 1,
    waiting: 0,
    busy: 0,
    queue: [],
    decoding: 0,
    work: null,
    holder: null,
    settledWaiters: [],
    context: function () {
      if (!CatGfx.measurer) CatGfx.measurer = new OffscreenCanvas(1, 1).getContext('2d');
      return CatGfx.measurer;
    },
    text: function (ptr, bytes) { return UTF8ToString(ptr, bytes); },
    // The ids an element and everything in it refer to: url(#id) in an attribute (fill, stroke,
    // clip-path, mask, filter, style) and href="#id".
    references: function (el, out) {
      var all = [el].concat(Array.prototype.slice.call(el.querySelectorAll('*')));
      for (var i = 0; i < all.length; i++) {
        var attrs = all[i].attributes;
        for (var k = 0; k < attrs.length; k++) {
          var v = attrs[k].value, m, re = /url\(\s*['"]?#([^'")\s]+)/g;
          while ((m = re.exec(v))) out.push(m[1]);
          if (/(^|:)href$/.test(attrs[k].name) && v.charAt(0) === '#') out.push(v.slice(1));
        }
      }
      return out;
    },
    // The drawing with only what the element needs: the element itself, the groups around it
    // (their transforms, opacity and styles), the definitions it refers to (clip paths,
    // gradients, patterns, and what those refer to), with the groups around them, and the
    // drawing's style sheets. The rest paints nothing in the element's image, and left out the
    // browser neither parses, styles nor lays it out.
    pruned: function (svg, target) {
      var keep = [target].concat(Array.prototype.slice.call(svg.querySelectorAll('style')));
      var ids = CatGfx.references(target, []);
      for (var a = target.parentElement; a; a = a.parentElement) CatGfx.references(a.cloneNode(false), ids);
      var seen = {};
      while (ids.length) {
        var id = ids.pop();
        if (seen[id]) continue;
        seen[id] = true;
        var def = svg.querySelector('#' + CSS.escape(id));
        if (!def) continue;
        keep.push(def);
        CatGfx.references(def, ids);
      }
      var copy = function (node) {
        if (keep.indexOf(node) >= 0) return node.cloneNode(true);
        if (!keep.some(function (k) { return node.contains(k); })) return null;
        var out = node.cloneNode(false);
        for (var c = node.firstElementChild; c; c = c.nextElementSibling) {
          var kept = copy(c);
          if (kept) out.appendChild(kept);
        }
        return out;
      };
      return copy(svg);
    },
    // One element (or the whole drawing, id '') as an image of its own: the drawing nested in an
    // outer one whose viewBox is the element's area, with only what the element needs, and of
    // that everything but the element (and what clips, masks and patterns draw) hidden.
    imageSource: function (doc, id, region) {
      var inner;
      if (id) {
        var target = doc.svg.querySelector('#' + CSS.escape(id));
        inner = target ? CatGfx.pruned(doc.svg, target) : doc.svg.cloneNode(true);
      } else {
        inner = doc.svg.cloneNode(true);
      }
      inner.setAttribute('width', doc.width);
      inner.setAttribute('height', doc.height);
      inner.setAttribute('x', 0);
      inner.setAttribute('y', 0);
      inner.setAttribute('overflow', 'visible');
      if (id) {
        var style = doc.svg.ownerDocument.createElementNS('http://www.w3.org/2000/svg', 'style');
        var sel = '#' + CSS.escape(id);
        style.textContent = '*{visibility:hidden}' + sel + ',' + sel + ' *,clipPath *,mask *,pattern *,marker *{visibility:visible}';
        inner.insertBefore(style, inner.firstChild);
      }
      var text = new XMLSerializer().serializeToString(inner);
      return '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="' + region.w +
        '" height="' + region.h + '" viewBox="' + region.x + ' ' + region.y + ' ' + region.w + ' ' + region.h + '">' +
        text + '</svg>';
    },
    entry: function (doc, id) {
      var e = doc.entries[id];
      if (!e) e = doc.entries[id] = { state: 0, image: null, region: null };
      return e;
    },
    pump: function () {
      while (CatGfx.decoding < 3 && CatGfx.queue.length) {
        var job = CatGfx.queue.shift();
        CatGfx.decoding++;
        (function (job) {
          var url = URL.createObjectURL(new Blob([job.source], { type: 'image/svg+xml' }));
          var img = new Image();
          img.src = url;
          var done = function (ok) {
            CatGfx.decoding--;
            CatGfx.busy--;
            if (job.entry.urgent) CatGfx.waiting--;
            job.entry.job = null;
            job.entry.state = ok ? 2 : 3;
            job.entry.image = ok ? img : null;
            if (!ok) URL.revokeObjectURL(url);
            CatGfx.pump();
            if (CatGfx.busy === 0) {
              var w = CatGfx.settledWaiters;
              CatGfx.settledWaiters = [];
              w.forEach(function (f) { f(); });
            }
          };
          img.decode().then(function () { done(true); }, function () { done(false); });
        })(job);
      }
    },
    // The area an element paints, in the drawing's coordinates shown at width x height: its box
    // laid out by the browser, widened by its strokes.
    region: function (doc, id, width, height) {
      if (!CatGfx.holder) {
        CatGfx.holder = document.createElement('div');
        CatGfx.holder.setAttribute('aria-hidden', 'true');
        CatGfx.holder.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:hidden;visibility:hidden;pointer-events:none';
        document.body.appendChild(CatGfx.holder);
      }
      if (CatGfx.holder.cathallDoc !== doc || CatGfx.holder.cathallSize !== width + 'x' + height) {
        CatGfx.holder.textContent = '';
        var live = document.importNode(doc.svg, true);
        live.setAttribute('width', width);
        live.setAttribute('height', height);
        live.setAttribute('overflow', 'visible');
        CatGfx.holder.appendChild(live);
        CatGfx.holder.cathallDoc = doc;
        CatGfx.holder.cathallSize = width + 'x' + height;
      }
      var root = CatGfx.holder.firstChild;
      var el = root.querySelector('#' + CSS.escape(id));
      if (!el) return null;
      var r = el.getBoundingClientRect(), s = root.getBoundingClientRect();
      var margin = 2;
      var all = [el].concat(Array.prototype.slice.call(el.querySelectorAll('*')));
      for (var i = 0; i < all.length; i++) {
        var cs = getComputedStyle(all[i]);
        if (cs.stroke && cs.stroke !== 'none') {
          var sw = parseFloat(cs.strokeWidth) || 0;
          var m = all[i].getScreenCTM && all[i].getScreenCTM();
          var k = m ? Math.hypot(m.a, m.b) : 1;
          margin = Math.max(margin, sw * k * 2 + 2);
        }
        if (cs.filter && cs.filter !== 'none') margin = Math.max(margin, 24);
      }
      return { x: r.left - s.left - margin, y: r.top - s.top - margin, w: r.width + 2 * margin, h: r.height + 2 * margin };
    },
    // Resolves once nothing is being decoded.
    settled: function () {
      if (CatGfx.busy === 0) return Promise.resolve();
      return new Promise(function (resolve) { CatGfx.settledWaiters.push(resolve); });
    },
  },

  cathall_text_width__deps: ['$CatGfx'],
  cathall_text_width: function (font, text, bytes) {
    var ctx = CatGfx.context();
    ctx.font = UTF8ToString(font);
    return ctx.measureText(CatGfx.text(text, bytes)).width;
  },

  cathall_text_metrics__deps: ['$CatGfx'],
  cathall_text_metrics: function (font, out) {
    var f = UTF8ToString(font);
    var m = CatGfx.fonts[f];
    if (!m) {
      var ctx = CatGfx.context();
      ctx.font = f;
      var t = ctx.measureText('Mgy\u4e2d');
      m = CatGfx.fonts[f] = [t.fontBoundingBoxAscent, t.fontBoundingBoxDescent];
    }
    HEAPF64[out >> 3] = m[0];
    HEAPF64[(out >> 3) + 1] = m[1];
  },

  cathall_mask_begin__deps: ['$CatGfx'],
  cathall_mask_begin: function (width, height) {
    if (!CatGfx.mask) CatGfx.mask = new OffscreenCanvas(1, 1);
    var c = CatGfx.mask;
    if (c.width < width || c.height < height) {
      c.width = Math.max(c.width, width);
      c.height = Math.max(c.height, height);
      CatGfx.maskContext = c.getContext('2d', { willReadFrequently: true });
    }
    if (!CatGfx.maskContext) CatGfx.maskContext = c.getContext('2d', { willReadFrequently: true });
    var ctx = CatGfx.maskContext;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    CatGfx.maskSize = [width, height];
  },

  cathall_mask_text__deps: ['$CatGfx'],
  cathall_mask_text: function (font, text, bytes, x, y, a, b, c, d, e, f) {
    var ctx = CatGfx.maskContext;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.font = UTF8ToString(font);
    ctx.fillText(CatGfx.text(text, bytes), x, y);
  },

  cathall_mask_rect__deps: ['$CatGfx'],
  cathall_mask_rect: function (x, y, w, h, a, b, c, d, e, f) {
    var ctx = CatGfx.maskContext;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.fillRect(x, y, w, h);
  },

  cathall_mask_end__deps: ['$CatGfx'],
  cathall_mask_end: function (out) {
    var w = CatGfx.maskSize[0], h = CatGfx.maskSize[1];
    var data = CatGfx.maskContext.getImageData(0, 0, w, h).data;
    for (var i = 0, n = w * h; i < n; i++) HEAPU8[out + i] = data[i * 4 + 3];
  },

  cathall_svg_open__deps: ['$CatGfx'],
  cathall_svg_open: function (text, bytes, size) {
    var source = UTF8ToString(text, bytes);
    var parsed = new DOMParser().parseFromString(source, 'image/svg+xml');
    var svg = parsed.documentElement;
    if (!svg || svg.nodeName !== 'svg' || parsed.getElementsByTagName('parsererror').length) return 0;
    var number = function (v) {
      if (!v) return 0;
      var m = /^\s*([0-9.eE+-]+)\s*(px)?\s*$/.exec(v);
      return m ? parseFloat(m[1]) || 0 : 0;
    };
    var w = number(svg.getAttribute('width')), h = number(svg.getAttribute('height'));
    if (!(w > 0 && h > 0)) {
      var vb = (svg.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(parseFloat);
      if (vb.length === 4 && vb.every(isFinite)) {
        w = vb[2];
        h = vb[3];
      } else {
        w = h = 0;
      }
    }
    var handle = CatGfx.next++;
    CatGfx.docs[handle] = { svg: svg, width: w, height: h, entries: {} };
    HEAPF64[size >> 3] = w;
    HEAPF64[(size >> 3) + 1] = h;
    return handle;
  },

  cathall_svg_close__deps: ['$CatGfx'],
  cathall_svg_close: function (handle) {
    var doc = CatGfx.docs[handle];
    if (!doc) return;
    for (var id in doc.entries) {
      var e = doc.entries[id];
      if (e.image) URL.revokeObjectURL(e.image.src);
    }
    if (CatGfx.holder && CatGfx.holder.cathallDoc === doc) {
      CatGfx.holder.textContent = '';
      CatGfx.holder.cathallDoc = null;
    }
    delete CatGfx.docs[handle];
  },

  cathall_svg_has__deps: ['$CatGfx'],
  cathall_svg_has: function (handle, id) {
    var doc = CatGfx.docs[handle];
    var name = UTF8ToString(id);
    return doc && name && doc.svg.querySelector('#' + CSS.escape(name)) ? 1 : 0;
  },

  cathall_svg_measure__deps: ['$CatGfx'],
  cathall_svg_measure: function (handle, id, width, height, out) {
    var doc = CatGfx.docs[handle];
    if (!doc) return 0;
    var name = UTF8ToString(id);
    var e = CatGfx.entry(doc, name);
    if (!e.region) e.region = CatGfx.region(doc, name, width, height);
    if (!e.region) return 0;
    HEAPF64[out >> 3] = e.region.x;
    HEAPF64[(out >> 3) + 1] = e.region.y;
    HEAPF64[(out >> 3) + 2] = e.region.w;
    HEAPF64[(out >> 3) + 3] = e.region.h;
    return 1;
  },

  cathall_svg_ready__deps: ['$CatGfx'],
  cathall_svg_ready: function (handle, id, width, height, ahead) {
    var doc = CatGfx.docs[handle];
    if (!doc) return 1;
    var name = UTF8ToString(id);
    var e = CatGfx.entry(doc, name);
    if (e.state >= 2) return 1;  // decoded, or failed for good (it then draws nothing)
    if (e.state === 0) {
      if (name && !e.region) e.region = CatGfx.region(doc, name, width, height);
      if (name && !e.region) {
        e.state = 3;
        return 1;
      }
      if (!name) e.region = { x: 0, y: 0, w: doc.width, h: doc.height };
      e.state = 1;
      e.job = { entry: e, source: CatGfx.imageSource(doc, name, e.region) };
      CatGfx.busy++;
      if (ahead) CatGfx.queue.push(e.job);
      else CatGfx.queue.unshift(e.job);
    }
    if (!ahead && !e.urgent) {
      // Wanted now: the frame waits for it, and it goes first.
      e.urgent = true;
      CatGfx.waiting++;
      var at = CatGfx.queue.indexOf(e.job);
      if (at > 0) {
        CatGfx.queue.splice(at, 1);
        CatGfx.queue.unshift(e.job);
      }
    }
    CatGfx.pump();
    return 0;
  },

  cathall_svg_render__deps: ['$CatGfx'],
  cathall_svg_render: function (handle, id, width, height, a, b, c, d, e, f, pixels, wide, high) {
    var doc = CatGfx.docs[handle];
    if (!doc) return 0;
    var entry = doc.entries[UTF8ToString(id)];
    if (!entry || entry.state !== 2) return entry && entry.state === 3 ? 1 : 0;
    if (!CatGfx.work) CatGfx.work = new OffscreenCanvas(1, 1);
    var canvas = CatGfx.work;
    if (canvas.width < wide || canvas.height < high) {
      canvas.width = Math.max(canvas.width, wide);
      canvas.height = Math.max(canvas.height, high);
      CatGfx.workContext = null;
    }
    if (!CatGfx.workContext) CatGfx.workContext = canvas.getContext('2d', { willReadFrequently: true });
    var ctx = CatGfx.workContext;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, wide, high);
    // Only the pixels read back are rastered (the work canvas is as large as the largest
    // raster yet, and a band of a raster is the drawing moved up past the canvas's top).
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, wide, high);
    ctx.clip();
    ctx.setTransform(a, b, c, d, e, f);
    var r = entry.region;
    ctx.drawImage(entry.image, r.x, r.y, r.w, r.h);
    ctx.restore();
    // Straight RGBA bytes (a little-endian word: A B G R) to premultiplied ARGB words.
    var src = new Uint32Array(ctx.getImageData(0, 0, wide, high).data.buffer);
    var base = pixels >> 2;
    for (var i = 0, n = wide * high; i < n; i++) {
      var v = src[i], al = v >>> 24;
      if (!al) continue;
      var pr = v & 255, pg = (v >>> 8) & 255, pb = (v >>> 16) & 255;
      if (al !== 255) {
        pr = (pr * al + 127) / 255 | 0;
        pg = (pg * al + 127) / 255 | 0;
        pb = (pb * al + 127) / 255 | 0;
      }
      var under = HEAPU32[base + i];
      if (al === 255 || under === 0) {
        HEAPU32[base + i] = ((al << 24) | (pr << 16) | (pg << 8) | pb) >>> 0;
      } else {
        var ia = 255 - al;
        var oa = Math.min(255, al + (((under >>> 24) * ia + 127) / 255 | 0));
        var or = Math.min(255, pr + ((((under >>> 16) & 255) * ia + 127) / 255 | 0));
        var og = Math.min(255, pg + ((((under >>> 8) & 255) * ia + 127) / 255 | 0));
        var ob = Math.min(255, pb + (((under & 255) * ia + 127) / 255 | 0));
        HEAPU32[base + i] = ((oa << 24) | (or << 16) | (og << 8) | ob) >>> 0;
      }
    }
    return 1;
  },

  cathall_svg_waiting__deps: ['$CatGfx'],
  cathall_svg_waiting: function () { return CatGfx.waiting; },

  cathall_svg_busy__deps: ['$CatGfx'],
  cathall_svg_busy: function () { return CatGfx.busy; },
});

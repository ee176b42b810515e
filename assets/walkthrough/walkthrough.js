// The walkthrough page: draws every step of window.CATHALL_WALKTHROUGH (steps.js) as a card whose
// nudge, hint and answer come out one tap at a time, in the language of ?lang= (the game's own
// language when the game opened the page), and marks the step of the address's #step-... anchor
// as the player's next one. Static and self-contained: it works from file:// as from a server.
(function () {
  "use strict";
  var data = window.CATHALL_WALKTHROUGH;
  var languages = ["en", "zh-Hans", "zh-Hant"];

  function languageOf(code) {
    code = String(code || "").toLowerCase();
    if (code === "zh-hant" || code === "zh-tw" || code === "zh-hk" || code === "zh-mo") return "zh-Hant";
    if (code.indexOf("zh") === 0) return "zh-Hans";
    return code ? "en" : "";
  }
  function queryLanguage() {
    var m = /[?&]lang=([^&#]*)/.exec(window.location.search);
    return m ? languageOf(decodeURIComponent(m[1])) : "";
  }
  var lang = queryLanguage() || languageOf(navigator.language) || "en";

  // --- Pictures: the lock faces and the chalk arrows, drawn by the page itself ----------------
  var SVG = "http://www.w3.org/2000/svg";
  var faceShapes = {
    heart: '<path d="M12 21 C4 15 2 11 2 8 A5 5 0 0 1 12 6 A5 5 0 0 1 22 8 C22 11 20 15 12 21Z" fill="#d8483a"/>',
    diamond: '<path d="M12 2 L20 12 L12 22 L4 12Z" fill="#e8822a"/>',
    club: '<circle cx="12" cy="7" r="4.2" fill="#2e8b4e"/><circle cx="7" cy="13" r="4.2" fill="#2e8b4e"/>' +
          '<circle cx="17" cy="13" r="4.2" fill="#2e8b4e"/><path d="M11 13 L13 13 L14.5 21 L9.5 21Z" fill="#2e8b4e"/>',
    spade: '<path d="M12 2 C8 7 3 10 3 14 A4.5 4.5 0 0 0 11 16.5 L9.5 21 L14.5 21 L13 16.5 A4.5 4.5 0 0 0 21 14 C21 10 16 7 12 2Z" fill="#24345c"/>',
    star: '<path d="M12 2 L14.9 8.6 L22 9.3 L16.6 14 L18.2 21 L12 17.3 L5.8 21 L7.4 14 L2 9.3 L9.1 8.6Z" fill="#e9b527" stroke="#3b2a20" stroke-width="1.2"/>',
    paw: '<ellipse cx="12" cy="16" rx="5" ry="4.2" fill="#8a5a3b"/><ellipse cx="5.5" cy="10" rx="2.2" ry="2.8" fill="#8a5a3b"/>' +
         '<ellipse cx="9.5" cy="6" rx="2.2" ry="2.8" fill="#8a5a3b"/><ellipse cx="14.5" cy="6" rx="2.2" ry="2.8" fill="#8a5a3b"/>' +
         '<ellipse cx="18.5" cy="10" rx="2.2" ry="2.8" fill="#8a5a3b"/>',
    bell: '<path d="M12 3 C7.5 3 6 7 6 11 L6 15 L4 18 L20 18 L18 15 L18 11 C18 7 16.5 3 12 3Z" fill="#d9a441" stroke="#3b2a20" stroke-width="1.2"/>' +
          '<circle cx="12" cy="20" r="2" fill="#3b2a20"/>'
  };
  var arrowTurns = { l: 180, r: 0, u: 270, p: 90 };
  function picture(inner, label) {
    var s = document.createElementNS(SVG, "svg");
    s.setAttribute("viewBox", "0 0 24 24");
    s.setAttribute("role", "img");
    s.setAttribute("aria-label", label);
    s.innerHTML = inner;
    return s;
  }
  function faces(list, words) {
    var span = document.createElement("span");
    span.className = "faces";
    list.forEach(function (f, k) {
      var one = document.createElement("span");
      one.className = "face";
      one.appendChild(picture(faceShapes[f] || "", words[f] || f));
      one.appendChild(document.createTextNode((k + 1) + ". " + (words[f] || f)));
      span.appendChild(one);
    });
    return span;
  }
  function arrows(board, words) {
    var span = document.createElement("span");
    span.className = "arrows";
    span.setAttribute("aria-label", board.split("").map(function (c) { return words[c] || c; }).join(", "));
    board.split("").forEach(function (c) {
      var a = picture('<g transform="rotate(' + (arrowTurns[c] || 0) + ' 12 12)">' +
                      '<rect x="0.5" y="0.5" width="23" height="23" rx="5" fill="#2f4f3a"/>' +
                      '<path d="M4 10.5 L13 10.5 L13 6 L20 12 L13 18 L13 13.5 L4 13.5Z" fill="#f4f1e6"/></g>', words[c] || c);
      span.appendChild(a);
    });
    return span;
  }

  // A text with its {code}, {faces} and {board} put in.
  function fill(text, step, ui) {
    var out = document.createDocumentFragment();
    text.split(/(\{code\}|\{faces\}|\{board\})/).forEach(function (part) {
      if (part === "{code}") {
        var c = document.createElement("span");
        c.className = "code";
        c.textContent = step.code;
        out.appendChild(c);
      } else if (part === "{faces}") {
        out.appendChild(faces(step.faces, ui.faces));
      } else if (part === "{board}") {
        out.appendChild(arrows(step.board, ui.arrows));
      } else if (part) {
        out.appendChild(document.createTextNode(part));
      }
    });
    return out;
  }

  // --- The cards -------------------------------------------------------------------------------
  var stages = ["nudge", "hint", "answer"];
  var shown = {};  // by step id: how many of the three are out, kept across a change of language

  function card(step, n, ui) {
    var t = step.text[lang];
    var section = document.createElement("section");
    section.className = "step wall-" + step.wall;
    section.id = "step-" + step.id;
    var badge = document.createElement("span");
    badge.className = "badge";
    badge.textContent = ui.next;
    badge.hidden = true;
    section.appendChild(badge);
    // Only the step's number and wall show before a tap: its title would give things away.
    var h = document.createElement("h2");
    h.textContent = ui.step.replace("{n}", n) + " · " + data.walls[step.wall][lang];
    section.appendChild(h);

    function draw() {
      Array.prototype.slice.call(section.querySelectorAll(".said, .reveal")).forEach(function (e) { e.remove(); });
      var out = shown[step.id] || 0;
      for (var k = 0; k < out; ++k) {
        var p = document.createElement("p");
        p.className = "said " + stages[k];
        var label = document.createElement("span");
        label.className = "label";
        label.textContent = ui[stages[k]] + (lang === "en" ? ":" : "：");
        p.appendChild(label);
        if (k === 0) {
            var title = document.createElement("strong");
            title.className = "title";
            title.textContent = t.title + (lang === "en" ? ". " : "。");
            p.appendChild(title);
        }
        p.appendChild(fill(t[stages[k]], step, ui));
        section.appendChild(p);
      }
      if (out < stages.length) {
        var b = document.createElement("button");
        b.type = "button";
        b.className = "reveal";
        b.textContent = ui[stages[out]];
        b.addEventListener("click", function () {
          shown[step.id] = out + 1;
          draw();
          var next = section.querySelector(".reveal");
          if (next) next.focus();
        });
        section.appendChild(b);
      }
    }
    draw();
    return section;
  }

  function markNext(scroll) {
    var m = /^#step-([a-z0-9-]+)$/.exec(window.location.hash);
    Array.prototype.slice.call(document.querySelectorAll(".step")).forEach(function (s) {
      var here = m && s.id === "step-" + m[1];
      s.classList.toggle("next", !!here);
      s.querySelector(".badge").hidden = !here;
      if (here && scroll) s.scrollIntoView();
    });
  }

  function render(scroll) {
    var ui = data.ui[lang];
    document.documentElement.lang = lang;
    document.title = ui.title;
    document.getElementById("title").textContent = ui.title;
    document.getElementById("intro").textContent = ui.intro;
    var nav = document.querySelector(".languages");
    nav.setAttribute("aria-label", ui.language);
    Array.prototype.slice.call(nav.querySelectorAll("button")).forEach(function (b) {
      b.setAttribute("aria-pressed", b.getAttribute("data-lang") === lang ? "true" : "false");
    });
    var main = document.getElementById("steps");
    main.textContent = "";
    data.steps.forEach(function (s, k) { main.appendChild(card(s, k + 1, ui)); });
    var top = document.createElement("button");
    top.type = "button";
    top.className = "top";
    top.textContent = ui.top;
    top.addEventListener("click", function () { window.scrollTo(0, 0); });
    main.appendChild(top);
    markNext(scroll);
  }

  Array.prototype.slice.call(document.querySelectorAll(".languages button")).forEach(function (b) {
    b.addEventListener("click", function () {
      var to = b.getAttribute("data-lang");
      if (languages.indexOf(to) < 0) return;
      lang = to;
      try {
        var q = window.location.search.replace(/([?&])lang=[^&#]*&?/, "$1").replace(/[?&]$/, "");
        history.replaceState(null, "", (q ? q + "&" : "?") + "lang=" + lang + window.location.hash);
      } catch (e) { /* some browsers keep a file page's address as it is */ }
      render(false);
    });
  });
  window.addEventListener("hashchange", function () { markNext(true); });
  render(true);
})();

// The browser's clipboard for the program (src/platform/web/WebClipboard.h), joined to the program's
// script by the build as Module.nbClipboard.
//
// What Chromium asks: the page must have the focus, and
// - navigator.clipboard.writeText needs a transient user activation (a key, click or end of a touch
//   in the last few seconds) unless the page holds the clipboard-write permission;
// - document.execCommand('copy') (the way left where navigator.clipboard is missing, as on an http
//   page that is not localhost) needs the activation too, and says at once whether it copied;
// - navigator.clipboard.readText needs the clipboard-read permission, which the browser asks the
//   player for, and gives its text later; refused, it rejects.
// Firefox and Safari ask for the activation for both, and may show the player a "Paste" button of
// their own before the text comes.
//
// The game acts on a key or a touch in the animation frame after it, while that activation still
// holds, and then the clipboard is reached at once. A request made without one (from a gamepad,
// whose buttons give none) waits for the page's next key, click or touch, and is carried out inside
// that event's handler, where every browser allows it.
Module['nbClipboard'] = (function () {
  var waitingCopy = null;     // a copy's text held for the next gesture
  var waitingPaste = false;   // a paste held for the next gesture
  var asked = 0;              // the number of the paste asked for last: an older one's text is dropped
  var pasted = null;          // the last paste's text once it has arrived, until taken

  var activeNow = function () {
    return !navigator.userActivation || navigator.userActivation.isActive;
  };

  // A hidden text area's selection copied by the editing command; the focus goes back where it was.
  var copyByCommand = function (text) {
    if (!document.body || typeof document.execCommand !== 'function') return false;
    var area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');  // no on-screen keyboard comes up for it
    area.setAttribute('aria-hidden', 'true');
    area.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;pointer-events:none;';
    var focused = document.activeElement;
    document.body.appendChild(area);
    area.focus({ preventScroll: true });
    area.select();
    area.setSelectionRange(0, text.length);  // Safari selects nothing with select() alone
    var copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
    area.remove();
    if (focused && typeof focused.focus === 'function') focused.focus({ preventScroll: true });
    return copied;
  };

  var copyNow = function (text) {
    if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
      // A refusal comes later; the editing command is tried then, while the gesture may still hold.
      navigator.clipboard.writeText(text).catch(function (e) {
        if (!copyByCommand(text)) console.warn('nestbound: the clipboard refused the copy: ' + e);
      });
      return true;
    }
    return copyByCommand(text);
  };

  var pasteNow = function () {
    var number = asked;
    var arrive = function (text) {
      if (number === asked) pasted = typeof text === 'string' ? text : '';
    };
    if (!navigator.clipboard || typeof navigator.clipboard.readText !== 'function') {
      arrive('');
      return;
    }
    try {
      navigator.clipboard.readText().then(arrive, function () { arrive(''); });
    } catch (e) {
      arrive('');
    }
  };

  // The requests held for a gesture, inside the gesture's own handler.
  var onGesture = function () {
    if (!activeNow()) return;  // a touch's start, say: its end brings the activation
    if (waitingCopy !== null) {
      var text = waitingCopy;
      waitingCopy = null;
      copyNow(text);
    }
    if (waitingPaste) {
      waitingPaste = false;
      pasteNow();
    }
  };
  ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'].forEach(function (name) {
    document.addEventListener(name, onGesture, true);
  });

  return {
    // Whether the text was handed over (or held for the next gesture); false when the browser
    // refused it there and then.
    copy: function (text) {
      if (!activeNow()) {
        waitingCopy = text;
        return true;
      }
      waitingCopy = null;
      return copyNow(text);
    },
    requestPaste: function () {
      asked++;
      pasted = null;
      if (!activeNow()) {
        waitingPaste = true;
        return;
      }
      waitingPaste = false;
      pasteNow();
    },
    // The text of the last paste once it has arrived ("" when refused or empty), else null.
    pasted: function () { return pasted; },
    takePasted: function () {
      var text = pasted;
      pasted = null;
      return text;
    }
  };
})();

// The page's start-up around the program (joined to the program's script by the build):
// - the data folder (/data, src/platform/web/StoredData.h) is IndexedDB's copy, read before main()
//   runs and written back after each save the game makes, and once more when the page is hidden;
// - sound starts with the first touch, click or key (browsers hold audio until a gesture);
// - the page's tests and its console read the game's state with Module.nbState(), the sound's with
//   Module.nbAudio(), and whether every save is stored with Module.nbPersistIdle();
// - the page's tests ask the game's clipboard for a copy (Module.nbAskCopy(text), then
//   Module.nbCopied(): -1 until the game's frame made it, else whether it was handed over) and for a
//   paste (Module.nbAskPaste(), then Module.nbPasted(): null until its text has come).
Module['arguments'] = ['--assets', '/assets'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('nestbound-data');
  FS.syncfs(true, function (error) {
    // A store that could not be read is never written back: a write-back makes the store the folder's
    // copy, and would delete the progress it holds. The game then plays without keeping anything.
    if (error) console.warn('nestbound: the stored data could not be read, and nothing will be stored: ' + error);
    Module['nbDataRestored'] = !error;
    removeRunDependency('nestbound-data');
  });
});

// One write-back at a time; a save made meanwhile is written by the one that follows.
(function () {
  var writing = false, again = false;
  Module['nbPersisted'] = 0;
  Module['nbPersistData'] = function () {
    if (!Module['nbDataRestored']) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('nestbound: the data could not be stored: ' + error);
      else Module['nbPersisted']++;
      if (again) { again = false; Module['nbPersistData'](); }
    });
  };
  // Whether every save asked for so far is in the store.
  Module['nbPersistIdle'] = function () { return !writing && !again; };
  var flush = function () {
    if (typeof FS !== 'undefined') Module['nbPersistData']();
  };
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);
})();

// Chrome lets audio start on a key, a click or the end of a touch (not on touchstart): every such
// gesture resumes OpenAL's contexts that are still held, including one opened after the first gesture.
(function () {
  var resume = function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  };
  ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'].forEach(function (name) {
    document.addEventListener(name, resume, true);
  });
  // The sound's state, for the page's tests: each context's state and the sources playing in it.
  Module['nbAudio'] = function () {
    var contexts = [];
    if (typeof AL === 'undefined' || !AL.contexts) return contexts;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (!context) continue;
      var playing = 0;
      for (var s in context.sources) if (context.sources[s] && context.sources[s].state === 0x1012) playing++;
      contexts.push({ state: context.audioCtx.state, playing: playing });
    }
    return contexts;
  };
})();

// When the program was ready to start (loaded and compiled, before main()), when the first frame
// was drawn, and how long each frame since took: the page's benchmark reads them.
(function () {
  var shellReady = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    Module['nbRuntimeAt'] = performance.now();
    if (shellReady) shellReady();
  };
})();
Module['nbFrameTimes'] = [];
Module['postMainLoop'] = function () {
  var now = performance.now();
  if (Module['nbFirstFrameAt'] === undefined) Module['nbFirstFrameAt'] = now;
  else if (Module['nbFrameTimes'].length < 100000) Module['nbFrameTimes'].push(now - Module['nbLastFrameAt']);
  Module['nbLastFrameAt'] = now;
};

Module['nbState'] = function () {
  // Null until the program runs (its exports are not there before).
  if (typeof runtimeInitialized === 'undefined' || !runtimeInitialized) return null;
  var text = UTF8ToString(Module['_nb_page_state']());
  return text ? JSON.parse(text) : null;
};

Module['nbAskCopy'] = function (text) { ccall('nb_page_ask_copy', null, ['string'], [text]); };
Module['nbCopied'] = function () { return Module['_nb_page_copied'](); };
Module['nbAskPaste'] = function () { Module['_nb_page_ask_paste'](); };
Module['nbPasted'] = function () {
  var text = Module['_nb_page_pasted']();
  return text ? UTF8ToString(text) : null;
};

// JavaScript functions the browser backend calls from C++ (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's browser audio resumes its context, and calls back into C, through these two runtime
  // helpers; emscripten's own SDL port pulls them in, Debian's SDL needs them named here.
  quillmere_web_init__deps: ['$autoResumeAudioContext', '$dynCall'],
  quillmere_web_init: function() {},

  // Carries the data folder's changes into IndexedDB (one transaction), then reports back.
  quillmere_web_sync__deps: ['$FS'],
  quillmere_web_sync: function(io, generation) {
    FS.syncfs(false, function(err) {
      if (err) console.warn('Quillmere: the browser did not keep the saved data: ' + err);
      Module['_quillmere_web_synced'](io, generation, err ? 0 : 1);
    });
  },
});

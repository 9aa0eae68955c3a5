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

  // 1 when the pack (page/pre.js) of that name is in place or there is none; 0 while it is
  // being fetched, which this starts.
  quillmere_web_pack_ready: function(name) {
    return Module['QuillmerePacks'].ready(UTF8ToString(name)) ? 1 : 0;
  },

  // 1 when the pack is in place or there is none; fetches nothing.
  quillmere_web_pack_here: function(name) {
    return Module['QuillmerePacks'].ready(UTF8ToString(name), true) ? 1 : 0;
  },

  // Fetches a pack and calls the game's quillmere_web_pack_arrived with its name once it is in
  // place (at once when it already is).
  quillmere_web_fetch_pack: function(name) {
    var packs = Module['QuillmerePacks'];
    var text = UTF8ToString(name);
    var arrived = function() { Module['ccall']('quillmere_web_pack_arrived', null, ['string'], [text]); };
    // Never from inside the call: the game asks while it lays out a text.
    if (packs.ready(text)) setTimeout(arrived, 0);
    else packs.fetch(text, arrived);
  },
});

// JavaScript functions the browser backend calls from C++ (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's browser audio resumes its context, and calls back into C, through these two runtime
  // helpers; emscripten's own SDL port pulls them in, Debian's SDL needs them named here.
  quillmere_web_init__deps: ['$autoResumeAudioContext', '$dynCall'],
  quillmere_web_init: function() {},
});

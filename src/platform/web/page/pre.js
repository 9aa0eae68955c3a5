// Runs inside the game's module before main: the data folder (/data, the game's --data-dir)
// is IndexedDB-backed, and main starts only once the browser's saved copy has been read into
// it, so the game finds its profile exactly where a desktop run would.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quillmere-data');
  FS.syncfs(true, function(err) {
    if (err) console.error('Quillmere: the saved data could not be read (' + err + '): starting afresh');
    removeRunDependency('quillmere-data');
  });
});

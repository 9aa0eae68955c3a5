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

// The packs fetched after the start (packs/index.json names them): each level's pictures,
// fetched when its scene is asked for, and the CJK font, fetched before the start for a
// Chinese, Japanese or Korean player and otherwise when a text first needs it. The service
// worker keeps what arrives, so a level played once plays offline; one that never arrived
// waits with a message and is fetched again when the network is back.
var QuillmerePacks = {
  index: null,
  state: {},  // name -> 'fetching' | 'ready' | 'failed'
  waiting: {},  // name -> callbacks run once it is ready
  retry: null,

  // True when the pack's files are in place; otherwise fetches it (once at a time) unless
  // told not to.
  ready: function(name, noFetch) {
    if (!this.index || !this.index[name]) return true;
    var state = this.state[name];
    if (state === 'ready') return true;
    if (state === undefined && !noFetch) this.fetch(name);
    return false;
  },

  fetch: function(name, then) {
    var self = this;
    if (then) (self.waiting[name] = self.waiting[name] || []).push(then);
    if (self.state[name] === 'fetching' || self.state[name] === 'ready') return;
    self.state[name] = 'fetching';
    var pack = self.index[name];
    fetch(pack.data).then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function(buffer) {
      if (buffer.byteLength !== pack.bytes) throw new Error('it is ' + buffer.byteLength + ' bytes, not ' + pack.bytes);
      pack.files.forEach(function(file) {
        var path = file[0];
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(buffer, file[1], file[2] - file[1]));
      });
      self.state[name] = 'ready';
      self.message(name, '');
      (self.waiting[name] || []).forEach(function(f) { f(); });
      delete self.waiting[name];
    }).catch(function(err) {
      console.warn('Quillmere: the pack ' + name + ' could not be fetched (' + err + ')');
      self.state[name] = 'failed';
      self.message(name, 'This part of the game has not been downloaded yet. It loads as soon as the network is back.');
      self.retryLater();
    });
  },

  // Every failed pack is asked for again when the browser says it is online, or in 5 s.
  retryLater: function() {
    var self = this;
    if (self.retry) return;
    var again = function() {
      window.removeEventListener('online', again);
      clearTimeout(self.retry);
      self.retry = null;
      for (var name in self.state) {
        if (self.state[name] === 'failed') {
          delete self.state[name];
          self.fetch(name);
        }
      }
    };
    window.addEventListener('online', again);
    self.retry = setTimeout(again, 5000);
  },

  message: function(name, text) {
    var line = document.getElementById('status');
    if (!line) return;
    if (text) {
      line.dataset.pack = name;
      line.textContent = text;
    } else if (line.dataset.pack === name) {
      delete line.dataset.pack;
      line.textContent = '';
    }
  },
};
Module['QuillmerePacks'] = QuillmerePacks;

// The languages whose text is drawn with the CJK font: --lang names, or the browser's codes.
function quillmereWantsCjk() {
  var lang = (Module['arguments'] || []).indexOf('--lang');
  var names = lang >= 0 ? [Module['arguments'][lang + 1]] : (navigator.languages || [navigator.language]).slice(0, 1);
  return names.some(function(n) { return /^(zh|ja|ko)\b|^(Chinese|Japanese|Korean)/i.test(n || ''); });
}

Module['preRun'].push(function() {
  addRunDependency('quillmere-packs');
  fetch('packs/index.json').then(function(response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.json();
  }).then(function(index) {
    QuillmerePacks.index = index;
    if (index['fonts-cjk'] && quillmereWantsCjk()) {
      QuillmerePacks.fetch('fonts-cjk', function() { removeRunDependency('quillmere-packs'); });
    } else {
      removeRunDependency('quillmere-packs');
    }
  }).catch(function(err) {
    // Without the index every file is taken to be in place: a level then missing its pictures
    // is refused, with its log line, and the player goes on to another.
    console.error('Quillmere: the list of packs could not be read (' + err + ')');
    removeRunDependency('quillmere-packs');
  });
});

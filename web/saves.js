// The save folder in the browser's own storage (IndexedDB). The game reads its
// saves once at start-up, so the folder is filled before main runs; each file
// the game writes is copied back soon after (see DesktopFileSystem::WriteFile).
// The folder is where the game looks with emscripten's HOME (/home/web_user):
// $HOME/.local/share/pulpstreet.
var pulpSaveFolder = '/home/web_user/.local/share/pulpstreet';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdirTree(pulpSaveFolder);
  FS.mount(IDBFS, {}, pulpSaveFolder);
  addRunDependency('pulp-saves');
  FS.syncfs(true, function (error) {
    // Without the storage (a private window may refuse it) the game still
    // runs, on saves that last as long as the page.
    if (error) console.warn('pulpstreet: the saved data could not be read from the browser: ' + error);
    removeRunDependency('pulp-saves');
  });
});

// One save writes a few files in a row: they are copied in one go, and a copy
// asked for while one runs follows it.
var pulpStoring = false, pulpStoreAgain = false;
Module['pulpSavesStored'] = 0;  // copies finished, for whoever waits on one
function pulpStoreSaves() {
  if (pulpStoring) {
    pulpStoreAgain = true;
    return;
  }
  pulpStoring = true;
  FS.syncfs(false, function (error) {
    pulpStoring = false;
    if (error) console.warn('pulpstreet: the saved data could not be stored in the browser: ' + error);
    else Module['pulpSavesStored']++;
    if (pulpStoreAgain) {
      pulpStoreAgain = false;
      pulpStoreSaves();
    }
  });
}
var pulpStoreAsked = false;
Module['pulpFileWritten'] = function () {
  if (pulpStoreAsked) return;
  pulpStoreAsked = true;
  setTimeout(function () {
    pulpStoreAsked = false;
    pulpStoreSaves();
  }, 0);
};

'use strict';
// One tab at a time runs the tutors: each tab holds its own copy of the class folder, and the
// later save of two tabs would undo the other's records. Where the browser has Web Locks (a
// secure context: HTTPS or this machine's own address) the guard is a lock that the tab holds
// until it closes. A page served over plain HTTP has none, so there the guard is a lease kept
// in IndexedDB: renewed while the tab lives, released when it goes, and taken over by another
// tab once it has lapsed. A tab whose lease another tab took over saves nothing any more and
// stops, so that its stale copy can never overwrite what the other tab recorded.
window.drillTabGuard = (() => {
  const lockName = 'drill-tutors-class-file';
  const databaseName = 'drill-tutors-tab-guard';
  const storeName = 'lease';
  const leaseKey = 'class-folder';
  // Longer than the minute for which a browser may hold back the timers of a tab hidden for
  // a while, so that a living tab in the background keeps its lease.
  const leaseMs = 75000;
  const renewEveryMs = 5000;
  // How long a holder may take to answer a waiting tab's question before the waiting tab
  // takes it for gone.
  const silenceMs = 3000;

  // --- The lease: {owner, generation, until}. `generation` grows with every tab that takes
  // it, so that a tab knows whether anyone else held the folder since it last did, also when
  // that other tab has released it again.
  // The owner is the tab: a reload of the page in the same tab takes its lease back at once.
  const owner = sessionStorage.getItem(databaseName) ??
      crypto.getRandomValues(new Uint32Array(4)).join('-');
  sessionStorage.setItem(databaseName, owner);
  let generation = 0;
  let database = null;
  let openedDatabase = null;  // once open: the release at the page's end needs it at once

  function openDatabase() {
    database ??= new Promise((resolve, reject) => {
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(storeName);
      request.onsuccess = () => {
        openedDatabase = request.result;
        resolve(request.result);
      };
      request.onerror = () => reject(request.error);
    });
    return database;
  }

  // Runs `decide(lease)` on the stored lease inside one read-write transaction, so that two
  // tabs deciding at once are taken one after the other; `decide` returns the lease to store
  // (or null to leave it) and the result.
  async function withLease(decide) {
    return leaseTransaction(await openDatabase(), decide);
  }

  // The same on an open database, the transaction begun before this returns.
  function leaseTransaction(db, decide) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(storeName, 'readwrite');
      const store = transaction.objectStore(storeName);
      let result;
      const read = store.get(leaseKey);
      read.onsuccess = () => {
        const [next, value] = decide(read.result ?? null, Date.now());
        result = value;
        if (next) store.put(next, leaseKey);
      };
      transaction.oncomplete = () => resolve(result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  // Takes a free or lapsed lease: true when this tab holds it now.
  const take = () => withLease((lease, now) => {
    if (lease && lease.until > now && lease.owner !== owner) return [null, false];
    generation = (lease ? lease.generation : 0) + 1;
    return [{owner, generation, until: now + leaseMs}, true];
  });

  // Extends the lease when no other tab has held it since this one took it.
  const renew = () => withLease((lease, now) => {
    if (!lease || lease.generation !== generation) return [null, false];
    return [{owner, generation, until: now + leaseMs}, true];
  });

  const releaseLease = lease => {
    if (!lease || lease.generation !== generation) return [null, undefined];
    return [{owner, generation, until: 0}, undefined];
  };

  // A page the browser keeps and shows again takes its lease back if nobody took it meanwhile.
  const reclaim = () => withLease((lease, now) => {
    if (!lease || lease.generation !== generation || (lease.until > now && lease.owner !== owner))
      return [null, false];
    return [{owner, generation, until: now + leaseMs}, true];
  });

  // Tabs of the page tell each other when the lease is released, so that a waiting tab
  // starts at once rather than when it looks again.
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(databaseName) : null;

  let lost = null;  // called once when this tab finds that another tab has taken over
  let held = false;

  async function stillHeld() {
    if (!held) return false;
    let renewed = false;
    try {
      renewed = await renew();
    } catch (error) {
      console.warn('The tab guard\'s lease cannot be renewed:', error);
      return true;  // the storage failed, not the guard: nobody else can have taken it either
    }
    if (!renewed) {
      held = false;
      lost?.();
    }
    return renewed;
  }

  // When the page goes, another tab may take over at once. The release is begun within the
  // page's last moments, before the message that tells the other tabs, so that their next
  // look comes after it; this tab saves nothing more (the program's own syncs have written
  // its records already).
  function releaseAtTheEnd() {
    window.addEventListener('pagehide', () => {
      if (!held || !openedDatabase) return;
      held = false;
      leaseTransaction(openedDatabase, releaseLease).catch(() => {});
      channel?.postMessage('released');
    });
    window.addEventListener('pageshow', async event => {
      if (!event.persisted || held) return;
      held = await reclaim();
      if (!held) lost?.();
    });
  }

  function keepLease() {
    const renewal = setInterval(async () => {
      if (!await stillHeld()) clearInterval(renewal);
    }, renewEveryMs);
    // A tab coming back to the front looks first, before the student can type into it.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') stillHeld();
    });
  }

  // Takes the lease of a holder that no longer answers (its tab was closed before its release
  // was written, or it crashed), if nobody took it meanwhile. Should that tab live on after
  // all (a tab the browser had frozen), it finds the lease taken and stops without a save.
  const takeFromSilentHolder = seen => withLease((lease, now) => {
    if (lease && lease.generation !== seen) return [null, false];
    generation = (lease ? lease.generation : 0) + 1;
    return [{owner, generation, until: now + leaseMs}, true];
  });

  const storedGeneration = () => withLease(lease => [null, lease ? lease.generation : 0]);

  // A waiting tab asks the holder whether it is there; the holder answers at once, also from
  // the background, where its timers may run late but its messages do not.
  function answerQueries() {
    channel?.addEventListener('message', ({data}) => {
      if (data === 'query' && held) channel.postMessage('held');
    });
  }

  async function holdLease(onWaiting) {
    if (await take()) return;
    onWaiting();
    // Looks again when a tab says it released the lease; asks the holder every few seconds
    // and takes over when it does not answer; and at the latest when the lease has lapsed.
    await new Promise(resolve => {
      let timer = null;
      let answered = true;
      let seen = 0;
      const again = async () => {
        clearTimeout(timer);
        const takenNow = (await take()) || (!answered && await takeFromSilentHolder(seen));
        if (takenNow) {
          channel?.removeEventListener('message', heard);
          resolve();
          return;
        }
        seen = await storedGeneration();
        answered = !channel;
        channel?.postMessage('query');
        timer = setTimeout(again, channel ? silenceMs : leaseMs / 5);
      };
      const heard = ({data}) => {
        if (data === 'held') answered = true;
        if (data === 'released') again();
      };
      channel?.addEventListener('message', heard);
      again();
    });
  }

  function holdLock(onWaiting) {
    const forever = new Promise(() => {});
    return new Promise(resolve => {
      navigator.locks.request(lockName, {ifAvailable: true}, lock => {
        if (lock) {
          resolve();
          return forever;
        }
        onWaiting();
        navigator.locks.request(lockName, () => {
          resolve();
          return forever;
        });
        return undefined;
      });
    });
  }

  return {
    // Resolves once this tab holds the class folder; `onWaiting` is called first when another
    // tab holds it. `onLost` is called when another tab took it over after all.
    async hold({onWaiting, onLost}) {
      lost = onLost;
      if (navigator.locks) {
        await holdLock(onWaiting);
      } else {
        await holdLease(onWaiting);
        keepLease();
        releaseAtTheEnd();
        answerQueries();
      }
      held = true;
    },
    // Whether this tab may still save the class folder: always under a lock; under a lease,
    // renewed first, so that the save happens while the lease is this tab's.
    stillHeld() {
      return navigator.locks ? Promise.resolve(held) : stillHeld();
    },
    kind: () => (navigator.locks ? 'lock' : 'lease'),
  };
})();

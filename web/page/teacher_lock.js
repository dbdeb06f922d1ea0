'use strict';
// The teacher's passcode. It is kept in this browser only as a PBKDF2-HMAC-SHA256 hash, in the
// one stored form that the desktop programs and the school server check as well:
// pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>. The browser's Web Crypto makes
// and checks it; browsers offer it only in a secure context (an https:// address, or this
// machine), and without it there is no lock: `state()` says so, and nothing pretends to lock.
(() => {
  const storageKey = 'drill-tutors-teacher-passcode';
  // OWASP's figure for PBKDF2-HMAC-SHA256 (2023): a few tenths of a second on a tablet.
  const iterations = 600000;
  const saltBytes = 16;
  const hashBytes = 32;
  const subtle = globalThis.crypto?.subtle;

  const toBase64 = bytes => btoa(String.fromCharCode(...bytes));
  const fromBase64 = text => Uint8Array.from(atob(text), c => c.charCodeAt(0));

  async function pbkdf2(passcode, salt, rounds) {
    const key = await subtle.importKey('raw', new TextEncoder().encode(passcode), 'PBKDF2', false,
                                       ['deriveBits']);
    const bits = await subtle.deriveBits({name: 'PBKDF2', hash: 'SHA-256', salt, iterations: rounds},
                                         key, 8 * hashBytes);
    return new Uint8Array(bits);
  }

  // The stored hash taken apart, or null when there is none or it is not in the stored form
  // within the bounds every reader of the form keeps (docs/class-list.md).
  function storedHash() {
    const parts = (localStorage.getItem(storageKey) ?? '').split('$');
    if (parts.length !== 4 || parts[0] !== 'pbkdf2-sha256' || !/^[1-9][0-9]{3,7}$/.test(parts[1])) {
      return null;
    }
    try {
      const stored = {rounds: Number(parts[1]), salt: fromBase64(parts[2]), hash: fromBase64(parts[3])};
      const inBounds = stored.rounds <= 10000000 && stored.salt.length >= 8 &&
                       stored.hash.length >= 16 && stored.hash.length <= 64;
      return inBounds ? stored : null;
    } catch {
      return null;
    }
  }

  // The stored form of a new hash of the secret, with a fresh salt.
  async function hashed(secret) {
    const salt = crypto.getRandomValues(new Uint8Array(saltBytes));
    const hash = await pbkdf2(secret, salt, iterations);
    return `pbkdf2-sha256$${iterations}$${toBase64(salt)}$${toBase64(hash)}`;
  }

  window.drillTeacherLock = {
    minimumLength: 6,
    // The class list keeps its PINs in the same form (docs/class-list.md).
    hashed,
    // 'unavailable' (no Web Crypto here: not a secure context), 'unset' or 'set'.
    state() {
      if (!subtle) return 'unavailable';
      return storedHash() ? 'set' : 'unset';
    },
    async set(passcode) {
      localStorage.setItem(storageKey, await hashed(passcode));
    },
    async matches(passcode) {
      const stored = storedHash();
      if (!stored) return false;
      const hash = await pbkdf2(passcode, stored.salt, stored.rounds);
      // Every byte compared, whichever differs first.
      let difference = hash.length ^ stored.hash.length;
      for (let i = 0; i < Math.min(hash.length, stored.hash.length); i += 1) {
        difference |= hash[i] ^ stored.hash[i];
      }
      return difference === 0;
    },
  };
})();

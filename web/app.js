// The browser client of lunhui: it connects to the host's WebSocket, draws the widget tree it
// receives, and sends back taps, pointer down and up (press-and-hold), the back key (Escape),
// the desktop's hotkeys (hotkeys.js, as presses), the clipboard and whether the page is visible. It reconnects by itself when the host goes
// away and comes back. In the page build (build/web) the game runs in the page itself and
// page-host.js offers a transport with the same messages; everything else is the same.
import { addHotkeyList, hotkeyTarget } from './hotkeys.js';
import { WidgetView } from './render.js';
import { Sound } from './sound.js';

const view = new WidgetView(document.getElementById('app'));
view.onVisibilityDrawn = () => followModals();
const sound = new Sound();

// --- The session token ---------------------------------------------------------------------------
// The printed address carries the token. The page keeps it in its own storage (which belongs to
// this origin, port included, unlike a cookie, which a browser sends to every port of the host)
// and puts it on its WebSocket address itself; the address bar drops it. A later visit to the
// bare address finds it there.
const tokenKey = 'lunhui-token';
const pageToken = (() => {
  const fromAddress = new URL(location.href).searchParams.get('token');
  if (!fromAddress) return storedToken();
  try {
    localStorage.setItem(tokenKey, fromAddress);
  } catch {
    // Storage refused (a private window may): the token lives as long as this page.
  }
  const clean = new URL(location.href);
  clean.searchParams.delete('token');
  history.replaceState(null, '', clean.pathname + clean.search + clean.hash);
  return fromAddress;
})();

function storedToken() {
  try {
    return localStorage.getItem(tokenKey);
  } catch {
    return null;
  }
}

// --- Connection --------------------------------------------------------------------------------
const connection = {
  transport: null,
  retryDelay: 400,
  failures: 0,
  hostQuit: false,
  banner: document.getElementById('connection'),
};

function socketAddress() {
  const address = new URL('/ws', location.href);
  address.protocol = location.protocol === 'https:' ? 'wss:' : 'ws:';
  if (pageToken) address.searchParams.set('token', pageToken);
  return address.href;
}

// The two transports: the host's WebSocket, and the game in this page. Each takes the handlers
// { open(), message(text), close() } and returns what is sent through ({ send(text) }).
const pageHost = globalThis.lunhuiPageHost ?? null;

function openSocket(handlers) {
  const socket = new WebSocket(socketAddress());
  socket.addEventListener('open', () => handlers.open());
  socket.addEventListener('message', (event) => handlers.message(event.data));
  socket.addEventListener('close', () => handlers.close());
  return {
    send(text) {
      if (socket.readyState === WebSocket.OPEN) socket.send(text);
    },
  };
}

function connect() {
  let transport = null;
  let open = false;
  const handlers = {
    open() {
      open = true;
      connection.retryDelay = 400;
      connection.failures = 0;
      connection.hostQuit = false;
      showConnected(true);
      send({ type: 'focus', focused: document.visibilityState === 'visible' });
    },
    message: (text) => receive(text),
    close() {
      if (connection.transport !== transport) return;
      connection.transport = null;
      open = false;
      releaseHeldButtons();
      showConnected(false);
      connection.failures += 1;
      if (connection.failures === 3 && !pageHost) explainRefusal();
      setTimeout(connect, connection.retryDelay);
      connection.retryDelay = Math.min(connection.retryDelay * 2, 4000);
    },
  };
  transport = pageHost ? pageHost.open(handlers) : openSocket(handlers);
  transport.isOpen = () => open;
  connection.transport = transport;
}

function send(message) {
  const transport = connection.transport;
  if (transport && transport.isOpen()) transport.send(JSON.stringify(message));
}

function showConnected(connected) {
  document.body.toggleAttribute('data-offline', !connected);
  connection.banner.hidden = connected;
  if (!connected) {
    const detail = connection.banner.querySelector('.connection-detail');
    detail.textContent = !connection.hostQuit ? '正在重新连接…'
      : pageHost ? '游戏已退出，重新打开页面后继续' : '游戏已退出，重新启动 lunhui 后会自动连接';
  }
}

// A WebSocket refusal has no status a page can read; a plain request to the same door tells a
// host that is down from one that does not know this page's token (started with --new-token,
// or the page was opened without the printed address).
async function explainRefusal() {
  try {
    const response = await fetch(socketAddress().replace(/^ws/, 'http'), { cache: 'no-store' });
    if (response.status === 403) {
      connection.banner.querySelector('.connection-detail').textContent = pageToken
        ? '令牌已失效：请打开 lunhui 新打印的链接'
        : '请打开 lunhui 启动时打印的完整链接（带 ?token=...）';
    }
  } catch {
    // The host is down; the banner already says so.
  }
}

// --- Messages from the host ------------------------------------------------------------------
function receive(data) {
  let message;
  try {
    message = JSON.parse(data);
  } catch {
    return;
  }
  switch (message.type) {
    case 'tree':
      view.showTree(message.widgets, message.screen);
      if (message.screen === 'main') addHotkeyList(view.element('Screen.SettingsPage'));
      wakeLock.wanted = Boolean(message.screenNeverSleeps);
      wakeLock.update();
      followModals();
      break;
    case 'diff':
      view.queueDiff(message.widgets);
      for (const effect of message.effects ?? []) {
        sound.play(view.soundOf(effect.id), effect.volume);
        if (effect.target) view.queueShake(effect.target);
      }
      break;
    case 'clipboard':
      clipboard.write(message.text);
      break;
    case 'video':
      video.show(message.seconds);
      break;
    case 'bye':
      connection.hostQuit = true;
      break;
    default:
      break;
  }
}

// --- Input ---------------------------------------------------------------------------------------
// Every button gets pointer down and up (the press-and-hold buttons need them) and a click for
// a tap; the host decides what each does, and refuses what an unclickable button would.
const held = new Map(); // pointerId → { id, el, inside }
let lastRelease = null; // the latest release, to tell a tap from a press dragged off the button

function buttonOf(target) {
  const el = target instanceof Element ? target.closest('button.w-button') : null;
  return el && view.root.contains(el) ? el : null;
}

view.root.addEventListener('pointerdown', (event) => {
  sound.unlock();
  const el = buttonOf(event.target);
  if (!el || (event.pointerType === 'mouse' && event.button !== 0)) return;
  try {
    el.setPointerCapture(event.pointerId);
  } catch {
    // Capture is a nicety: without it a release outside the button still arrives on the page.
  }
  held.set(event.pointerId, { id: el.dataset.id, el, inside: true });
  el.classList.add('pressed');
  send({ type: 'down', id: el.dataset.id });
});

function release(event) {
  const press = held.get(event.pointerId);
  if (!press) return;
  held.delete(event.pointerId);
  press.el.classList.remove('pressed');
  const rect = press.el.getBoundingClientRect();
  press.inside =
    event.type === 'pointerup' &&
    event.clientX >= rect.left && event.clientX <= rect.right &&
    event.clientY >= rect.top && event.clientY <= rect.bottom;
  lastRelease = press;
  send({ type: 'up', id: press.id });
}

for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) view.root.addEventListener(type, release);

function releaseHeldButtons() {
  for (const press of held.values()) press.el.classList.remove('pressed');
  held.clear();
}

view.root.addEventListener('click', (event) => {
  const el = buttonOf(event.target);
  if (!el) return;
  // A pointer released off the button is no tap, as on a phone; keyboard clicks have detail 0,
  // and those of Enter and Space are sent when the key goes up (holdByKey).
  if (event.detail > 0 && lastRelease && lastRelease.el === el && !lastRelease.inside) return;
  if (event.detail === 0 && keyboardClickPending(el)) return;
  pressButtonElement(el);
});

// The browser's own click of a held Enter or Space (its default is prevented, but a browser may
// still click): the hold sends that press when the key goes up.
function keyboardClickPending(el) {
  return keyHold.el === el;
}

function pressButtonElement(el) {
  // A button that reads the clipboard gets it first: read here, or pasted into the box.
  if (el.classList.contains('role-paste-action')) {
    clipboard.handOverThenClick(el.dataset.id);
    return;
  }
  send({ type: 'click', id: el.dataset.id });
}

view.root.addEventListener('contextmenu', (event) => {
  if (buttonOf(event.target)) event.preventDefault(); // a long press is a hold, not a menu
});

// Escape is the back key, as on a phone: it closes the topmost box first (the page's own, then
// the game's topmost modal, through its dismiss button) and reaches the game, whose back key
// toggles its quit panel, only when none is open.
document.addEventListener('keydown', (event) => {
  sound.unlock();
  if (event.key === 'Tab') keepFocusInModal(event);
  if (isHoldKey(event)) holdByKey(event);
  else if (pressByHotkey(event)) return;
  if (event.key !== 'Escape' || event.repeat) return;
  if (clipboard.close() || video.visible()) return; // the page's own boxes first
  const dismiss = topmostModal()?.querySelector(':scope .role-dismiss:not([data-disabled])');
  if (dismiss) {
    send({ type: 'click', id: dismiss.dataset.id });
    return;
  }
  send({ type: 'key', key: 'Escape' });
});
document.addEventListener('keyup', (event) => releaseKeyHold(event));

// --- Keyboard: a held Enter or Space is a held finger ---------------------------------------------
// A button's press-and-hold (the rank steps, 强化) works from the keyboard as from a finger: the key
// going down is the pointer going down, the key going up the pointer going up and a tap. The
// browser's own click of Enter and Space is held back (see the click listener), so one press is
// one tap; a held key's repeats are ignored, since the game repeats a held button by itself.
// A hotkey holds its button the same way. The key is matched by its code: Shift may go up first.
const keyHold = { el: null, code: null };

function isHoldKey(event) {
  return (event.key === 'Enter' || event.key === ' ') && buttonOf(event.target) !== null;
}

function holdByKey(event, el = buttonOf(event.target)) {
  event.preventDefault();
  if (event.repeat || keyHold.el) return;
  keyHold.el = el;
  keyHold.code = event.code;
  el.classList.add('pressed');
  send({ type: 'down', id: el.dataset.id });
}

function releaseKeyHold(event) {
  const el = keyHold.el;
  if (!el || event.code !== keyHold.code) return;
  event.preventDefault();
  keyHold.el = null;
  el.classList.remove('pressed');
  send({ type: 'up', id: el.dataset.id });
  pressButtonElement(el);
}

// A hotkey presses the button it names (hotkeys.js) as a finger would; none acts while the page's
// own box or video or one of the game's modals is open, nor on a hidden or unclickable button.
function pressByHotkey(event) {
  const id = hotkeyTarget(event);
  if (!id || !clipboard.box.hidden || video.visible() || topmostModal()) return false;
  const el = view.element(id);
  if (!el || !el.checkVisibility() || el.hasAttribute('data-disabled')) return false;
  holdByKey(event, el);
  return true;
}

function releaseKeyHoldOnBlur() {
  if (!keyHold.el) return;
  keyHold.el.classList.remove('pressed');
  send({ type: 'up', id: keyHold.el.dataset.id });
  keyHold.el = null;
}
window.addEventListener('blur', releaseKeyHoldOnBlur);

// --- Modals take the focus and keep it until they close ------------------------------------------
function shownModals() {
  return [...view.root.querySelectorAll('.role-modal')].filter((el) => el.checkVisibility());
}

function topmostModal() {
  return shownModals().at(-1) ?? null;
}

function focusableIn(el) {
  return [...el.querySelectorAll('button, [tabindex="0"]')].filter((b) => b.checkVisibility());
}

const modalFocus = { modal: null, returnTo: null };

// Called after the tree is drawn and after a frame that showed or hid a widget.
function followModals() {
  const shown = shownModals();
  const modal = shown.at(-1) ?? null;
  // Only the topmost of stacked modals is drawn, so their edges never show offset.
  for (const el of view.root.querySelectorAll('.role-modal[data-covered]')) delete el.dataset.covered;
  for (const el of shown.slice(0, -1)) el.dataset.covered = '';
  if (modal === modalFocus.modal) return;
  if (modal) {
    if (!modalFocus.modal) modalFocus.returnTo = document.activeElement;
    modalFocus.modal = modal;
    (modal.querySelector('.role-dismiss') ?? focusableIn(modal)[0] ?? modal).focus({ preventScroll: true });
    return;
  }
  modalFocus.modal = null;
  const back = modalFocus.returnTo;
  modalFocus.returnTo = null;
  if (back?.isConnected && back.checkVisibility?.()) back.focus({ preventScroll: true });
}

function keepFocusInModal(event) {
  const modal = topmostModal();
  if (!modal) return;
  const items = focusableIn(modal);
  if (items.length === 0) return;
  const at = items.indexOf(document.activeElement);
  const next = event.shiftKey ? (at <= 0 ? items.length - 1 : at - 1) : (at + 1) % items.length;
  event.preventDefault();
  items[next].focus();
}

document.addEventListener('focusin', (event) => {
  const modal = topmostModal();
  if (modal && !modal.contains(event.target) && view.root.contains(event.target)) {
    (focusableIn(modal)[0] ?? modal).focus({ preventScroll: true });
  }
});

// --- Focus and the screen's wake lock ------------------------------------------------------------
const wakeLock = {
  wanted: false,
  lock: null,
  async update() {
    if (!this.wanted || this.lock || document.visibilityState !== 'visible' || !('wakeLock' in navigator)) return;
    try {
      this.lock = await navigator.wakeLock.request('screen');
      this.lock.addEventListener('release', () => {
        this.lock = null;
      });
    } catch {
      // Not allowed here (an insecure address, a battery saver): the screen may sleep.
    }
  },
};

document.addEventListener('visibilitychange', () => {
  const visible = document.visibilityState === 'visible';
  send({ type: 'focus', focused: visible });
  if (visible) wakeLock.update();
});

// --- Clipboard -----------------------------------------------------------------------------------
// The game's text goes to the browser's clipboard, or, where the page may not write it (a plain
// http address on the LAN is no secure context), into a box with a copy button. A button that
// reads the clipboard (role paste-action) reads it at its press and sends the text just before
// the tap, which acts on that text and no other; where the page may not read it, a paste box
// takes the text, and its send button makes the tap.
// A text goes in parts of at most this many UTF-16 units: even at six bytes a unit (a control
// character written \u00XX) a part's message stays under the host's limit of 64 KiB.
const clipboardPartUnits = 8192;

function clipboardParts(text) {
  const parts = [];
  let start = 0;
  do {
    let end = Math.min(start + clipboardPartUnits, text.length);
    // The two halves of a surrogate pair stay in one part: each part is a whole text.
    const last = text.charCodeAt(end - 1);
    if (end < text.length && last >= 0xd800 && last <= 0xdbff) end -= 1;
    parts.push(text.slice(start, end));
    start = end;
  } while (start < text.length);
  return parts;
}

const clipboard = {
  box: document.getElementById('clipboard-box'),
  lastPasted: '',
  pressAfterPaste: null, // the button pressed once the paste box is sent
  async write(text) {
    try {
      if (!window.isSecureContext || !navigator.clipboard) throw new Error('no clipboard here');
      await navigator.clipboard.writeText(text);
      toast('已复制到剪贴板');
    } catch {
      this.open('copy', '请复制下面的文字', text);
    }
  },
  open(mode, title, text) {
    this.box.dataset.mode = mode;
    this.box.querySelector('.clipboard-title').textContent = title;
    this.box.querySelector('.clipboard-copy').hidden = mode !== 'copy';
    this.box.querySelector('.clipboard-send').hidden = mode === 'copy';
    const area = this.box.querySelector('.clipboard-text');
    area.value = text;
    area.readOnly = mode === 'copy';
    this.box.hidden = false;
    area.focus();
    area.select();
  },
  close() {
    if (this.box.hidden) return false;
    this.box.hidden = true;
    this.pressAfterPaste = null;
    return true;
  },
  // The text for this press, then the press.
  sendForPress(text, id) {
    const parts = clipboardParts(text);
    if (parts.length === 1) send({ type: 'clipboard', text });
    else parts.forEach((part, i) => send({ type: 'clipboard', text: part, part: i, parts: parts.length }));
    send({ type: 'click', id });
  },
  async handOverThenClick(id) {
    let text;
    try {
      if (!window.isSecureContext || !navigator.clipboard) throw new Error('no clipboard here');
      text = await navigator.clipboard.readText();
    } catch {
      this.open('paste', '无法读取剪贴板，请把存档文本粘贴到下面', this.lastPasted);
      this.pressAfterPaste = id;
      return;
    }
    this.sendForPress(text, id);
  },
};

clipboard.box.querySelector('.clipboard-send').addEventListener('click', () => {
  const text = clipboard.box.querySelector('.clipboard-text').value;
  const id = clipboard.pressAfterPaste;
  clipboard.close();
  if (!id) return;
  clipboard.lastPasted = text;
  clipboard.sendForPress(text, id);
  toast('已发送给游戏');
});
clipboard.box.querySelector('.clipboard-copy').addEventListener('click', () => {
  const area = clipboard.box.querySelector('.clipboard-text');
  area.focus();
  area.select();
  // The old copy command works where the clipboard API is not offered.
  const copied = document.execCommand('copy');
  toast(copied ? '已复制' : '请长按文字手动复制');
});
clipboard.box.querySelector('.clipboard-close').addEventListener('click', () => clipboard.close());

// --- The simulated video -------------------------------------------------------------------------
const video = {
  overlay: document.getElementById('video'),
  timer: null,
  visible() {
    return !this.overlay.hidden;
  },
  show(seconds) {
    const ends = performance.now() + seconds * 1000;
    const counter = this.overlay.querySelector('.video-seconds');
    this.overlay.style.setProperty('--video-seconds', String(seconds));
    this.overlay.hidden = false;
    clearInterval(this.timer);
    const tick = () => {
      const left = Math.max(0, ends - performance.now());
      counter.textContent = String(Math.ceil(left / 1000));
      if (left > 0) return;
      this.hide();
      send({ type: 'video-done' });
    };
    tick();
    this.timer = setInterval(tick, 200);
  },
  hide() {
    clearInterval(this.timer);
    this.timer = null;
    this.overlay.hidden = true;
  },
  // Closed before its end: the host pays nothing for it.
  close() {
    if (!this.visible()) return;
    this.hide();
    send({ type: 'video-closed' });
  },
};
video.overlay.querySelector('.video-close').addEventListener('click', () => video.close());

// --- Toast ---------------------------------------------------------------------------------------
let toastTimer = null;
function toast(text) {
  const el = document.getElementById('toast');
  el.textContent = text;
  el.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => {
    el.hidden = true;
  }, 1800);
}

connect();

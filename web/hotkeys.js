// The desktop's hotkeys: a key names a button of the main screen, and app.js presses that button
// through the same path as a finger (down when the key goes down, up and a tap when it goes up),
// so the game decides what the press does, and the press-and-hold rank steps repeat while the key
// is held. A key whose button is hidden (another page is open) or unclickable does nothing.
//
// They are on where the device has a fine pointer (a mouse or a touchpad: `any-pointer: fine`),
// which stands for a desktop with a keyboard; a phone has only a coarse one, and its keys come
// from the on-screen keyboard into text boxes. The list in 设置 is hidden by the same rule
// (page-settings.css).

const fine = matchMedia('(any-pointer: fine)');

// The bottom row's pages, in the order of the keys 1 to 7.
const PAGES = ['Battle', 'Soul', 'Equipment', 'BOSS', 'Boost', 'Stats', 'Settings'];

// [key shown, what it does, the button's id for a key event, or null]. The event's key is read
// as typed (a letter in either case), the arrows with Shift or without.
const KEYS = [
  ['1–7', '切换页面：战斗、灵魂、装备、BOSS、增益、统计、设置',
    (e) => (!e.shiftKey && /^[1-7]$/.test(e.key) ? `BottomBtn[${PAGES[Number(e.key) - 1]}].button` : null)],
  ['B', '开始战斗', (e) => (letter(e) === 'b' ? 'BattleSystem.Battle' : null)],
  ['A', '自动战斗 开 / 关', (e) => (letter(e) === 'a' ? 'BattleSystem.AutoCombat' : null)],
  ['R', '轮回', (e) => (letter(e) === 'r' ? 'BattleSystem.Button轮回' : null)],
  ['← / →', '挑战等级 −1 / +1（按住连续）',
    (e) => (e.shiftKey ? null : arrow(e, 'BattleSystem.MinusOneButton', 'BattleSystem.PlusOneButton'))],
  ['Shift + ← / →', '挑战等级 −10 / +10',
    (e) => (e.shiftKey ? arrow(e, 'BattleSystem.MinusTwoButton', 'BattleSystem.PlusTwoButton') : null)],
  ['↓ / ↑', '挑战等级 −100 / +100',
    (e) => (e.shiftKey ? null : upDown(e, 'BattleSystem.MinusThreeButton', 'BattleSystem.PlusThreeButton'))],
  ['Esc', '关闭弹窗；没有弹窗时是返回键', null],
];

function letter(event) {
  return event.key.length === 1 ? event.key.toLowerCase() : null;
}

function arrow(event, left, right) {
  return event.key === 'ArrowLeft' ? left : event.key === 'ArrowRight' ? right : null;
}

function upDown(event, down, up) {
  return event.key === 'ArrowDown' ? down : event.key === 'ArrowUp' ? up : null;
}

export function hotkeysOn() {
  return fine.matches;
}

// Keys that type text (a text box, the paste box) or that belong to the browser (with Ctrl, Alt
// or ⌘) are never hotkeys.
function typesText(target) {
  return target instanceof Element && (target.closest('input, textarea, select, [contenteditable]') !== null);
}

// The id of the button a key event names, or null.
export function hotkeyTarget(event) {
  if (!hotkeysOn() || event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return null;
  if (typesText(event.target)) return null;
  for (const [, , target] of KEYS) {
    const id = target?.(event);
    if (id) return id;
  }
  return null;
}

// The list of the keys, at the end of the settings page of a tree just drawn.
export function addHotkeyList(settingsPage) {
  if (!settingsPage) return;
  const section = document.createElement('section');
  section.className = 'hotkeys';
  section.setAttribute('aria-labelledby', 'hotkeys-title');
  const title = document.createElement('h2');
  title.id = 'hotkeys-title';
  title.textContent = '键盘快捷键';
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  for (const name of ['按键', '作用']) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.append(th);
  }
  const body = table.createTBody();
  for (const [keys, action] of KEYS) {
    const row = body.insertRow();
    const key = document.createElement('kbd');
    key.textContent = keys;
    row.insertCell().append(key);
    row.insertCell().textContent = action;
  }
  section.append(title, table);
  settingsPage.append(section);
}

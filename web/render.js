// Draws the host's widget tree as DOM, generically. Every widget becomes one element with
// data-id (its stable id), data-kind (label, button, panel, progress, image, object, effect,
// chart) and, when its builder gave one, the class of its role (role-page, role-modal,
// role-switch...). The stylesheets give each role its look and each page's sheet its own widgets'
// places, so a widget nobody styled still shows in a sane generic style. Nothing here knows the
// game's rules: it shows texts, visibility, colours, clickability, bar values and charts as the
// host sends them.
//
// Changes are not drawn where they arrive: they wait for the next animation frame, merged per
// widget, so the page draws once per frame however many messages came, not at all while the tab
// is hidden (the browser gives it no frames then), and touches only the elements whose shown
// value changed.
import { ChartView } from './chart.js';

// The text of a switch: its name, then its state, "开" (on) or "关" (off), after a colon.
const SWITCH_TEXT = /^([\s\S]*?)([:：]?)(开|关)$/;

function rgba([r, g, b, a]) {
  const channel = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  return `rgba(${channel(r)}, ${channel(g)}, ${channel(b)}, ${Math.min(1, Math.max(0, a))})`;
}

function isWhite(colour) {
  return colour.every((v) => v >= 0.999);
}

// Writes a switch's text into el as name, separator and state, so that its textContent stays
// exactly the text while the state is drawn as a knob; returns 'on', 'off', or null for a text
// without a state.
function writeSwitchText(el, text) {
  const match = SWITCH_TEXT.exec(text);
  if (!match) {
    el.textContent = text;
    return null;
  }
  const part = (cls, value) => {
    const span = document.createElement('span');
    span.className = cls;
    span.textContent = value;
    return span;
  };
  el.replaceChildren(part('sw-name', match[1]), part('sw-sep', match[2]), part('sw-state', match[3]));
  return match[3] === '开' ? 'on' : 'off';
}

// A label's text: its one text node is rewritten in place rather than replaced.
function writeText(el, text) {
  const only = el.firstChild;
  if (only && only === el.lastChild && only.nodeType === Node.TEXT_NODE) only.data = text;
  else el.textContent = text;
}

export class WidgetView {
  constructor(root) {
    this.root = root;
    this.nodes = new Map();
    this.pending = new Map(); // id → the properties to draw at the next frame
    this.shakes = new Set(); // the ids to shake at the next frame
    this.frameRequested = false;
    // Called after a frame that showed or hid a widget, before its shakes (app.js follows the
    // modals with the focus).
    this.onVisibilityDrawn = null;
  }

  // The whole tree of a screen: the old DOM goes, the new one is built in drawing order. What
  // waited for a frame was about the old one.
  showTree(widgets, screen) {
    this.nodes.clear();
    this.pending.clear();
    this.shakes.clear();
    const fragment = document.createDocumentFragment();
    for (const widget of widgets) this.create(widget, fragment);
    this.root.replaceChildren(fragment);
    this.nameTheNameless();
    this.root.dataset.screen = screen;
    document.body.dataset.screen = screen;
    this.root.scrollTop = 0;
  }

  // The changes of one message; a later message's value of a property replaces an earlier one.
  queueDiff(changes) {
    for (const [id, props] of Object.entries(changes)) {
      const waiting = this.pending.get(id);
      if (waiting) Object.assign(waiting, props);
      else this.pending.set(id, props);
    }
    this.requestFrame();
  }

  // Restarts the shake of a widget (a combatant's figure on each hit) at the next frame.
  queueShake(id) {
    this.shakes.add(id);
    this.requestFrame();
  }

  requestFrame() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => this.drawPending());
  }

  drawPending() {
    this.frameRequested = false;
    let visibilityChanged = false;
    for (const [id, props] of this.pending) {
      const node = this.nodes.get(id);
      if (!node) continue;
      this.apply(node, props);
      if ('visible' in props) visibilityChanged = true;
    }
    this.pending.clear();
    if (visibilityChanged) this.onVisibilityDrawn?.();
    // Last, so that restarting the animations measures the layout once, after every change.
    for (const id of this.shakes) this.shake(id);
    this.shakes.clear();
  }

  element(id) {
    return this.nodes.get(id)?.el ?? null;
  }

  create(widget, fragment) {
    const kind = widget.kind;
    const el = document.createElement(kind === 'button' ? 'button' : 'div');
    if (kind === 'button') el.type = 'button';
    el.className = `w w-${kind}`;
    if (widget.role) el.classList.add(`role-${widget.role}`);
    el.dataset.id = widget.id;
    el.dataset.kind = kind;
    const role = widget.role ?? null;
    const node = {
      id: widget.id, kind, role, el, parent: widget.parent, caption: null, fill: null, ghost: null, text: null, bar: null,
    };
    if (kind === 'progress') {
      el.setAttribute('role', 'progressbar');
      node.ghost = document.createElement('div');
      node.ghost.className = 'bar-ghost';
      node.fill = document.createElement('div');
      node.fill.className = 'bar-fill';
      el.append(node.ghost, node.fill);
    }
    if (kind === 'chart') node.chart = new ChartView(el);
    this.describe(node);
    if (kind === 'button') {
      node.caption = document.createElement('span');
      node.caption.className = 'caption';
      el.append(node.caption);
    }
    this.nodes.set(widget.id, node);
    const parent = widget.parent ? this.nodes.get(widget.parent) : null;
    (parent ? parent.el : fragment).append(el);
    if (parent) parent.el.dataset.children = String(Number(parent.el.dataset.children ?? 0) + 1);
    this.apply(node, widget);
  }

  // What assistive technology hears of a role: a modal is a dialog, a notice a status line, a
  // heading a heading under the page's title, a page that scrolls a region the keyboard reaches.
  describe(node) {
    const { el, role } = node;
    if (role === 'modal') {
      el.setAttribute('role', 'dialog');
      el.setAttribute('aria-modal', 'true');
      el.tabIndex = -1;
    } else if (role === 'notice') {
      el.setAttribute('role', 'status');
    } else if (role === 'heading') {
      el.setAttribute('role', 'heading');
      el.setAttribute('aria-level', '2');
    } else if (role === 'page' && !node.parent) {
      el.tabIndex = 0;
    }
  }

  // Names what has no text of its own after the tree is built: a figure and a bar take the name
  // label of their card, a dialog its first text.
  nameTheNameless() {
    for (const node of this.nodes.values()) {
      const { el, role, kind } = node;
      if (role === 'figure' || kind === 'progress') this.labelBy(el, el.parentElement?.querySelector(':scope > .w-label'));
      else if (role === 'modal') this.labelBy(el, el.querySelector('.w-label'));
    }
  }

  labelBy(el, label) {
    if (!label) return;
    label.id ||= `w-label-${(this.labelCount = (this.labelCount ?? 0) + 1)}`;
    el.setAttribute('aria-labelledby', label.id);
  }

  apply(node, props) {
    const { el } = node;
    if ('visible' in props) el.hidden = !props.visible;
    if ('height' in props) el.style.setProperty('--h', String(props.height));
    if ('text' in props) this.setText(node, props.text);
    if ('caption' in props) this.setCaption(node, props.caption);
    if ('colour' in props) this.setColour(node, props.colour);
    if ('interactable' in props) {
      el.setAttribute('aria-disabled', String(!props.interactable));
      el.toggleAttribute('data-disabled', !props.interactable);
    }
    if ('current' in props || 'min' in props) this.setBar(node, props);
    if ('volume' in props) node.volume = props.volume;
    if ('title' in props) node.chart?.setTitle(props.title);
    if ('chart' in props) node.chart?.setChart(props.chart);
  }

  setText(node, text) {
    if (text === node.text) return;
    node.text = text;
    node.el.toggleAttribute('data-empty', text === '');
    // A switch is drawn through its own text or through its label's.
    const parent = node.parent ? this.nodes.get(node.parent) : null;
    const owner = node.role === 'switch' ? node : parent?.role === 'switch' ? parent : null;
    if (!owner) {
      writeText(node.el, text);
      // A heading's sheet may draw its word (a victory, a defeat) in its own colour.
      if (node.role === 'heading') node.el.dataset.text = text;
      return;
    }
    const state = writeSwitchText(node.el, text);
    this.markSwitch(node.el, state);
    if (owner !== node) this.markSwitch(owner.el, state);
  }

  setCaption(node, caption) {
    node.el.toggleAttribute('data-captioned', caption !== '');
    if (node.role === 'switch') {
      this.markSwitch(node.el, writeSwitchText(node.caption, caption));
    } else {
      node.caption.textContent = caption;
    }
  }

  markSwitch(el, state) {
    if (state) {
      el.dataset.switch = state;
    } else {
      delete el.dataset.switch;
    }
    if (el.tagName !== 'BUTTON') return;
    // Screen readers hear a setting as a switch that is on or off.
    if (state) {
      el.setAttribute('role', 'switch');
      el.setAttribute('aria-checked', String(state === 'on'));
    } else {
      el.removeAttribute('role');
      el.removeAttribute('aria-checked');
    }
  }

  setColour(node, colour) {
    if (node.kind === 'button' || node.kind === 'image') {
      // A button's colour tints its look, as an engine multiplies its graphic by the tint.
      node.el.style.setProperty('--tint', rgba(colour));
      node.el.toggleAttribute('data-tinted', !isWhite(colour));
    } else if (isWhite(colour)) {
      node.el.style.removeProperty('--wc');
    } else {
      node.el.style.setProperty('--wc', rgba(colour));
    }
  }

  // A change of the value alone comes without the range, which the bar keeps.
  setBar(node, props) {
    const kept = node.range ?? { current: 0, min: 0, max: 1 };
    const { current = kept.current, min = kept.min, max = kept.max } = props;
    node.range = { current, min, max };
    const span = max - min;
    const ratio = span > 0 ? Math.min(1, Math.max(0, (current - min) / span)) : 0;
    const shown = ratio.toFixed(4);
    if (shown === node.bar) return;
    node.bar = shown;
    node.el.style.setProperty('--p', shown);
    node.el.setAttribute('aria-valuenow', String(Math.round(ratio * 100)));
    node.el.toggleAttribute('data-low', ratio < 0.3);
  }

  // The look of a feedback effect, read from the stylesheet (--sound: hit | tick | none) once:
  // reading a computed style brings the page's style up to date at once, at every hit.
  soundOf(effectId) {
    const node = this.nodes.get(effectId);
    if (!node) return 'hit';
    node.sound ??= getComputedStyle(node.el).getPropertyValue('--sound').trim() || 'hit';
    return node.sound;
  }

  shake(id) {
    const el = this.element(id);
    if (!el) return;
    el.classList.remove('shake');
    void el.offsetWidth; // a new animation, even mid-shake
    el.classList.add('shake');
  }
}

// The game's short sounds, made with Web Audio (no sound files): a thud with a crack for a
// hit, a soft tick for a button. Each plays at the volume the host sends with the effect (the
// sound toggle sets it; 0 is silent). Browsers start audio only after a gesture, so the first
// tap or key unlocks it.

export class Sound {
  constructor() {
    this.context = null;
    this.noise = null;
  }

  unlock() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    if (!this.context) this.context = new AudioContextClass();
    if (this.context.state === 'suspended') this.context.resume().catch(() => {});
  }

  play(kind, volume) {
    if (!this.context || this.context.state !== 'running' || !(volume > 0) || kind === 'none') return;
    if (kind === 'tick') {
      this.tick(volume);
    } else {
      this.hit(volume);
    }
  }

  noiseBuffer() {
    if (this.noise) return this.noise;
    const length = Math.floor(this.context.sampleRate * 0.2);
    this.noise = this.context.createBuffer(1, length, this.context.sampleRate);
    const data = this.noise.getChannelData(0);
    for (let i = 0; i < length; i++) data[i] = (Math.random() * 2 - 1) * (1 - i / length);
    return this.noise;
  }

  envelope(peak, seconds) {
    const gain = this.context.createGain();
    const now = this.context.currentTime;
    gain.gain.setValueAtTime(0.0001, now);
    gain.gain.exponentialRampToValueAtTime(Math.max(0.0002, peak), now + 0.005);
    gain.gain.exponentialRampToValueAtTime(0.0001, now + seconds);
    gain.connect(this.context.destination);
    return gain;
  }

  hit(volume) {
    const ctx = this.context;
    const now = ctx.currentTime;
    // The crack: a short burst of filtered noise.
    const noise = ctx.createBufferSource();
    noise.buffer = this.noiseBuffer();
    const band = ctx.createBiquadFilter();
    band.type = 'bandpass';
    band.frequency.value = 1400 + Math.random() * 600;
    band.Q.value = 0.9;
    noise.connect(band).connect(this.envelope(0.55 * volume, 0.11));
    noise.start(now);
    noise.stop(now + 0.12);
    // The thud: a falling sine.
    const body = ctx.createOscillator();
    body.type = 'sine';
    body.frequency.setValueAtTime(170, now);
    body.frequency.exponentialRampToValueAtTime(55, now + 0.12);
    body.connect(this.envelope(0.7 * volume, 0.14));
    body.start(now);
    body.stop(now + 0.15);
  }

  tick(volume) {
    const ctx = this.context;
    const now = ctx.currentTime;
    const osc = ctx.createOscillator();
    osc.type = 'triangle';
    osc.frequency.setValueAtTime(900, now);
    osc.frequency.exponentialRampToValueAtTime(1500, now + 0.04);
    osc.connect(this.envelope(0.22 * volume, 0.06));
    osc.start(now);
    osc.stop(now + 0.07);
  }
}

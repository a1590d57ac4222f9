// Draws a chart widget with uPlot (loaded as a classic script, global `uPlot`). The host sends a
// chart's data whole: x values in seconds of game time, lines of values, marks (milestones) and
// the y scale, and the game's notation of numbers for its labels. On a log scale a value of 0 or below has no point. A chart on a hidden page has
// no width: it is drawn once its element gets one, and follows its width afterwards. The pace
// report of `lunhui autoplay --report-html` inlines this file and draws its charts with it.

const LINE_COLOURS = ['#f2c46d', '#5cb8ff', '#3fd6a6', '#ef4e67', '#9d84ff'];
const MARK_COLOUR = 'rgba(239, 78, 103, 0.85)';
const HEIGHT = 190;
const CAPTION_ROW = 13; // px between two captions of marks, stacked from the top of the plot

// Steps of the time axis, in seconds: minutes, hours, days, weeks, months, years.
const TIME_STEPS = [60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 604800,
  1209600, 2592000, 7776000, 15552000, 31536000];

// Game time on the x axis: "45分", "3时", "2天".
function timeText(seconds) {
  if (seconds < 3600) return `${Math.round(seconds / 60)}分`;
  if (seconds < 86400 * 2) return `${+(seconds / 3600).toFixed(1)}时`;
  return `${+(seconds / 86400).toFixed(1)}天`;
}

// The myriad units of the game's number texts, each 10^4 times the one before; 极 repeats.
const MYRIAD_UNITS = ['万', '亿', '兆', '京', '垓', '秭', '穰', '沟', '涧', '正', '载'];

// A value in the game's notation (the chart's `notation`), short: at most three significant
// digits and no trailing zeros. Below 10^5 every notation writes the number in full.
function notationText(value, notation) {
  if (value < 1e5) return String(+value.toPrecision(3));
  if (notation === 'myriad') {
    for (let i = 0; i < MYRIAD_UNITS.length; i++)
      if (value < 10 ** (4 * i + 8)) return `${+(value / 10 ** (4 * i + 4)).toPrecision(3)}${MYRIAD_UNITS[i]}`;
    return `${notationText(value / 1e48, notation)}极`;
  }
  const [digits, exponent] = value.toExponential(2).split('e').map(Number);
  if (notation !== 'engineering') return `${+digits}e${exponent}`;
  const shift = ((exponent % 3) + 3) % 3;
  return `${+(digits * 10 ** shift).toPrecision(3)}e${exponent - shift}`;
}

// Values: in the game's notation when the chart names one; otherwise small numbers in full and
// larger ones as powers of ten (a log axis ticks at whole decades).
function valueText(value, notation) {
  if (value == null) return '';
  if (notation) return notationText(value, notation);
  if (value < 1e4) return String(+value.toPrecision(3));
  const [digits, exponent] = value.toExponential(2).split('e');
  return `${+digits === 1 ? '' : `${+digits}×`}1e${+exponent}`;
}

// The value axis as wide as its longest label ("1e25", "5×1e12", "1000亿") needs; a CJK unit
// is about twice as wide as a digit.
function valueAxisSize(u, labels) {
  const width = (label) => [...String(label)].reduce((sum, c) => sum + (c.charCodeAt(0) > 0x2e80 ? 14 : 8), 0);
  return Math.max(50, 16 + Math.max(0, ...(labels ?? []).map(width)));
}

// The ticks of a log axis: whole decades, every one or every few so that their labels keep apart
// in a plot of `height` px. (uPlot's own log ticks drift off the decades past about 1e22.)
function decadeSplits(height) {
  return (u, axis, min, max) => {
    const low = Math.floor(Math.log10(min));
    const high = Math.ceil(Math.log10(max));
    const step = Math.max(1, Math.ceil((high - low) / Math.max(1, Math.floor(height / 30))));
    const splits = [];
    for (let e = low; e <= high; e += step) {
      const decade = Number(`1e${e}`);
      if (decade >= min && decade <= max) splits.push(decade);
    }
    return splits;
  };
}

function pointsOf(values, log) {
  return values.map((v) => (v == null || (log && v <= 0) ? null : v));
}

// The y range of a log scale over the positive values, whole decades around them.
function logRange(lines) {
  let low = Infinity;
  let high = -Infinity;
  for (const line of lines)
    for (const v of line) {
      if (v == null) continue;
      low = Math.min(low, v);
      high = Math.max(high, v);
    }
  if (!Number.isFinite(low)) return [1, 10];
  const bottom = 10 ** Math.floor(Math.log10(low));
  const top = 10 ** Math.ceil(Math.log10(high));
  return [bottom, top > bottom ? top : bottom * 10];
}

// A vertical line with its caption at each mark. Each caption takes the highest row of the plot
// where it overlaps no earlier caption; a mark with no such row left keeps its line alone.
function marksPlugin(view) {
  return {
    hooks: {
      // The y range drawn, for whoever checks the chart from outside its canvas.
      setScale: [
        (u, key) => {
          if (key !== 'y') return;
          view.el.dataset.yMin = String(u.scales.y.min);
          view.el.dataset.yMax = String(u.scales.y.max);
        },
      ],
      draw: [
        (u) => {
          const { ctx, bbox } = u;
          ctx.save();
          ctx.strokeStyle = MARK_COLOUR;
          ctx.fillStyle = MARK_COLOUR;
          ctx.lineWidth = Math.max(1, devicePixelRatio);
          ctx.setLineDash([4 * devicePixelRatio, 3 * devicePixelRatio]);
          ctx.font = `${11 * devicePixelRatio}px sans-serif`;
          ctx.textBaseline = 'top';
          ctx.textAlign = 'left';
          const rows = Math.max(1, Math.floor((bbox.height / devicePixelRatio - 4) / CAPTION_ROW));
          const rowEnds = []; // where the last caption of each row ends
          for (const mark of view.chart.marks) {
            const x = u.valToPos(mark.x, 'x', true);
            if (x < bbox.left || x > bbox.left + bbox.width) continue;
            ctx.beginPath();
            ctx.moveTo(x, bbox.top);
            ctx.lineTo(x, bbox.top + bbox.height);
            ctx.stroke();
            const left = x + 3 * devicePixelRatio;
            let row = rowEnds.findIndex((end) => end <= left);
            if (row < 0 && rowEnds.length < rows) row = rowEnds.length;
            if (row < 0) continue;
            rowEnds[row] = left + ctx.measureText(mark.label).width + 6 * devicePixelRatio;
            ctx.fillText(mark.label, left, bbox.top + (2 + CAPTION_ROW * row) * devicePixelRatio);
          }
          ctx.restore();
        },
      ],
    },
  };
}

export class ChartView {
  constructor(el, { height = HEIGHT } = {}) {
    this.el = el;
    this.height = height;
    this.title = document.createElement('div');
    this.title.className = 'chart-title';
    this.plotBox = document.createElement('div');
    this.plotBox.className = 'chart-plot';
    el.append(this.title, this.plotBox);
    this.chart = { x: [], lines: [], marks: [], scale: 'log' };
    this.plot = null;
    this.shape = '';
    this.resizes = new ResizeObserver(() => this.draw());
    this.resizes.observe(this.plotBox);
  }

  setTitle(text) {
    this.title.textContent = text;
  }

  setChart(chart) {
    this.chart = chart;
    this.el.dataset.points = String(chart.x.length);
    this.draw();
  }

  data() {
    const log = this.chart.scale === 'log';
    return [this.chart.x, ...this.chart.lines.map((line) => pointsOf(line.values, log))];
  }

  // The chart anew when its lines or scale change, its data and size otherwise.
  draw() {
    const width = this.plotBox.clientWidth;
    if (width === 0 || typeof uPlot === 'undefined') return;
    const shape = `${this.chart.scale}|${this.chart.notation ?? ''}|${this.chart.lines.map((l) => l.name).join('|')}`;
    if (this.plot && shape === this.shape) {
      if (this.plot.width !== width) this.plot.setSize({ width, height: this.height });
      this.plot.setData(this.data());
      return;
    }
    this.plot?.destroy();
    this.shape = shape;
    this.plot = new uPlot(this.options(width), this.data(), this.plotBox);
    this.el.dataset.drawn = 'true';
    this.el.dataset.scale = this.plot.scales.y.distr === 3 ? 'log' : 'linear';
  }

  options(width) {
    const log = this.chart.scale === 'log';
    const axis = { stroke: '#a7a2c6', grid: { stroke: 'rgba(255,255,255,0.07)' }, ticks: { stroke: 'rgba(255,255,255,0.12)' } };
    return {
      width,
      height: this.height,
      padding: [12, 14, 0, 0],
      legend: { show: true, live: false },
      cursor: { drag: { x: false, y: false } },
      scales: {
        x: { time: false, range: (u, min, max) => (max > min ? [min, max] : [min, min + 60]) },
        y: log ? { distr: 3, range: (u) => logRange(u.data.slice(1)) } : { auto: true },
      },
      axes: [
        { ...axis, incrs: TIME_STEPS, space: 56, values: (u, ticks) => ticks.map(timeText) },
        {
          ...axis,
          size: valueAxisSize,
          space: 26,
          // Every decade it picks has a label (uPlot's log filter would hide most).
          ...(log ? { splits: decadeSplits(this.height), filter: (u, splits) => splits } : {}),
          values: (u, ticks) => {
            const labels = ticks.map((v) => valueText(v, this.chart.notation));
            this.el.dataset.yLabels = labels.join(' '); // for whoever checks the chart from outside its canvas
            return labels;
          },
        },
      ],
      series: [
        { label: '时间', value: (u, v) => (v == null ? '' : timeText(v)) },
        ...this.chart.lines.map((line, i) => ({
          label: line.name,
          stroke: LINE_COLOURS[i % LINE_COLOURS.length],
          width: 2,
          spanGaps: true,
          points: { show: false },
          value: (u, v) => valueText(v, this.chart.notation),
        })),
      ],
      plugins: [marksPlugin(this)],
    };
  }
}

// The page of a Marlune run: 3-D frames drawn with 3Dmol.js, the energy (and
// RMSD to the native) of every frame, and the secondary structure of the frame
// shown. The run's data comes from the page's element #run-data.
(function () {
  'use strict';

  const run = JSON.parse(document.getElementById('run-data').textContent);
  const ATOMS_PER_NUCLEOTIDE = 5;
  const ATOM_NAMES = ['P', "C4'", 'N', 'C2', 'C4/C6'];
  const ATOM_ELEMENTS = ['P', 'C', 'N', 'C', 'C'];
  const BASE_COLOURS = { A: '#e4572e', C: '#2e86de', G: '#29a745', U: '#f3a712' };
  const BACKBONE_COLOURS = { P: '#8e44ad', "C4'": '#7f8c8d' };
  const PAIR_COLOUR = '#d6336c';
  const BRACKETS = ['()', '[]', '{}', '<>', 'Aa', 'Bb', 'Cc', 'Dd'];
  const PLAY_INTERVAL_MS = 120;
  const ARC_HEIGHT = 110;

  const sequence = run.template.sequence;
  const chains = run.template.chains;
  const nucleotides = sequence.length;

  // ---- compact data --------------------------------------------------------

  function bytesOf(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function sixteenBits(base64, signed) {
    const bytes = bytesOf(base64);
    const view = new DataView(bytes.buffer);
    const values = signed ? new Int16Array(bytes.length / 2) : new Uint16Array(bytes.length / 2);
    for (let i = 0; i < values.length; ++i)
      values[i] = signed ? view.getInt16(2 * i, true) : view.getUint16(2 * i, true);
    return values;
  }

  // Positions as {steps, origin, step}; position k of the flat list is positionAt(p, k).
  function decodePositions(compact) {
    return { steps: sixteenBits(compact.data, true), origin: compact.origin, step: compact.step };
  }

  function positionAt(positions, k) {
    const s = positions.steps, o = positions.origin, d = positions.step;
    return { x: o[0] + s[3 * k] * d, y: o[1] + s[3 * k + 1] * d, z: o[2] + s[3 * k + 2] * d };
  }

  function decodePairs(compact) {
    const counts = sixteenBits(compact.counts, false);
    const ends = sixteenBits(compact.ends, false);
    const offsets = new Uint32Array(counts.length + 1);
    for (let f = 0; f < counts.length; ++f) offsets[f + 1] = offsets[f] + counts[f];
    return function pairsOfFrame(f) {
      const pairs = [];
      for (let p = offsets[f]; p < offsets[f + 1]; ++p) pairs.push([ends[2 * p], ends[2 * p + 1]]);
      return pairs;
    };
  }

  const trajectories = run.trajectories.map(function (t) {
    return {
      file: t.file, frames: t.frames, energies: t.energies, temperatures: t.temperatures, rmsd: t.rmsd,
      nativePairsFormed: t.nativePairsFormed, positions: decodePositions(t.positions), pairsOfFrame: decodePairs(t.pairs),
    };
  });
  const native = run.native && {
    file: run.native.file, residues: run.native.residues, pairs: run.native.pairs,
    positions: decodePositions(run.native.positions),
  };

  // ---- state -------------------------------------------------------------------

  const shown = { trajectory: 0, frame: 0 };
  window.marluneView = { shown: shown, ready: false };

  const element = function (id) { return document.getElementById(id); };
  const slider = element('slider');

  function formatNumber(value, decimals) {
    return value === null || value === undefined ? '–' : value.toFixed(decimals);
  }

  // ---- 3-D view ----------------------------------------------------------------

  const viewer = $3Dmol.createViewer(element('viewer'), { backgroundColor: 'white', antialias: true });

  // Chain neighbours: nucleotide i is bonded to i + 1 when both are in one chain.
  function sameChain(i, j) { return chains[i] === chains[j]; }

  // The atoms of a pseudo-atom model: nucleotides listed by template position,
  // with bonds P-C4', C4'-N, the base triangle N-C2-C4/C6, and C4'(i)-P(i+1).
  function modelAtoms(residues, positionOf) {
    const atoms = [];
    residues.forEach(function (nucleotide, r) {
      for (let k = 0; k < ATOMS_PER_NUCLEOTIDE; ++k) {
        const p = positionOf(r, k);
        atoms.push({
          elem: ATOM_ELEMENTS[k], atom: ATOM_NAMES[k], resn: sequence[nucleotide], resi: run.template.numbers[nucleotide],
          chain: chains[nucleotide], x: p.x, y: p.y, z: p.z, bonds: [], bondOrder: [], properties: { nucleotide: nucleotide },
        });
      }
    });
    function bond(a, b) {
      atoms[a].bonds.push(b); atoms[a].bondOrder.push(1);
      atoms[b].bonds.push(a); atoms[b].bondOrder.push(1);
    }
    residues.forEach(function (nucleotide, r) {
      const first = ATOMS_PER_NUCLEOTIDE * r;
      bond(first, first + 1); bond(first + 1, first + 2); bond(first + 2, first + 3); bond(first + 3, first + 4);
      bond(first + 4, first + 2);
      const next = residues[r + 1];
      if (next === nucleotide + 1 && sameChain(nucleotide, next)) bond(first + 1, first + ATOMS_PER_NUCLEOTIDE);
    });
    return atoms;
  }

  const everyNucleotide = Array.from({ length: nucleotides }, function (_, i) { return i; });

  function framePositionOf(trajectory, frame) {
    const first = frame * nucleotides * ATOMS_PER_NUCLEOTIDE;
    return function (r, k) { return positionAt(trajectory.positions, first + ATOMS_PER_NUCLEOTIDE * r + k); };
  }

  const frameModel = viewer.addModel();
  frameModel.addAtoms(modelAtoms(everyNucleotide, framePositionOf(trajectories[0], 0)));
  const frameAtoms = frameModel.selectedAtoms({});

  let nativeModel = null;
  if (native) {
    nativeModel = viewer.addModel();
    nativeModel.addAtoms(modelAtoms(native.residues, function (r, k) {
      return positionAt(native.positions, ATOMS_PER_NUCLEOTIDE * r + k);
    }));
    nativeModel.setStyle({}, { stick: { radius: 0.25, color: '#b8b8b8', opacity: 0.55 } });
  }

  function baseColour(atom) {
    return BACKBONE_COLOURS[atom.atom] || BASE_COLOURS[atom.resn] || '#999';
  }

  function styleFrame(paired) {
    frameModel.setStyle({}, { stick: { radius: 0.3, colorfunc: baseColour }, sphere: { radius: 0.75, colorfunc: baseColour } });
    const pairedBases = { predicate: function (atom) { return paired.has(atom.properties.nucleotide) && atom.atom !== 'P' && atom.atom !== "C4'"; } };
    frameModel.setStyle(pairedBases, { stick: { radius: 0.3, colorfunc: baseColour }, sphere: { radius: 1.05, colorfunc: baseColour } });
  }

  function baseMiddle(r) {
    const n = frameAtoms[ATOMS_PER_NUCLEOTIDE * r + 2], c = frameAtoms[ATOMS_PER_NUCLEOTIDE * r + 4];
    return { x: (n.x + c.x) / 2, y: (n.y + c.y) / 2, z: (n.z + c.z) / 2 };
  }

  let allAtomModel = null;

  function allAtomFrameShown() {
    return run.allAtom.find(function (a) { return a.trajectory === shown.trajectory && a.frame === shown.frame; });
  }

  function showAllAtom() {
    if (allAtomModel) { viewer.removeModel(allAtomModel); allAtomModel = null; }
    const file = allAtomFrameShown();
    element('frame-all-atom').textContent = file ? 'all-atom: ' + file.file : '';
    if (!file || !element('all-atom-toggle').checked) return;
    allAtomModel = viewer.addModel(file.pdb, 'pdb');
    if (file.motion) {
      const m = file.motion;
      allAtomModel.selectedAtoms({}).forEach(function (atom) {
        const x = atom.x, y = atom.y, z = atom.z;
        atom.x = m[0] * x + m[1] * y + m[2] * z + m[9];
        atom.y = m[3] * x + m[4] * y + m[5] * z + m[10];
        atom.z = m[6] * x + m[7] * y + m[8] * z + m[11];
      });
    }
    allAtomModel.setStyle({}, { stick: { radius: 0.12, colorscheme: 'default' } });
  }

  function draw3D(trajectory, pairs) {
    const positionOf = framePositionOf(trajectory, shown.frame);
    frameAtoms.forEach(function (atom, a) {
      const p = positionOf(Math.floor(a / ATOMS_PER_NUCLEOTIDE), a % ATOMS_PER_NUCLEOTIDE);
      atom.x = p.x; atom.y = p.y; atom.z = p.z;
    });
    const paired = new Set();
    pairs.forEach(function (pair) { paired.add(pair[0]); paired.add(pair[1]); });
    styleFrame(paired);
    viewer.removeAllShapes();
    pairs.forEach(function (pair) {
      viewer.addCylinder({ start: baseMiddle(pair[0]), end: baseMiddle(pair[1]), radius: 0.35, color: PAIR_COLOUR,
        dashed: true, fromCap: 1, toCap: 1 });
    });
    if (nativeModel) {
      if (element('native-toggle').checked) nativeModel.show();
      else nativeModel.hide();
    }
    showAllAtom();
    viewer.render();
  }

  // ---- plots -------------------------------------------------------------------

  const SVG = 'http://www.w3.org/2000/svg';
  function svgElement(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const key in attributes) e.setAttribute(key, attributes[key]);
    if (parent) parent.appendChild(e);
    return e;
  }

  const PLOT_MARGIN = { left: 58, right: 10, top: 8, bottom: 22 };

  // A line plot of values (null for a missing value) against the frame, with a
  // marker on the frame shown; a click shows the frame clicked.
  function linePlot(svg, colour, decimals) {
    const width = svg.clientWidth || 400, height = svg.clientHeight || 170;
    svg.setAttribute('viewBox', '0 0 ' + width + ' ' + height);
    const inner = { w: width - PLOT_MARGIN.left - PLOT_MARGIN.right, h: height - PLOT_MARGIN.top - PLOT_MARGIN.bottom };
    let scale = null;

    function draw(values) {
      while (svg.firstChild) svg.removeChild(svg.firstChild);
      const finite = values.filter(function (v) { return v !== null; });
      let low = Math.min.apply(null, finite), high = Math.max.apply(null, finite);
      if (!(high > low)) { low -= 1; high += 1; }
      const last = Math.max(values.length - 1, 1);
      scale = {
        x: function (f) { return PLOT_MARGIN.left + inner.w * f / last; },
        y: function (v) { return PLOT_MARGIN.top + inner.h * (high - v) / (high - low); },
      };
      svgElement('line', { class: 'axis', x1: PLOT_MARGIN.left, y1: PLOT_MARGIN.top, x2: PLOT_MARGIN.left, y2: PLOT_MARGIN.top + inner.h }, svg);
      svgElement('line', { class: 'axis', x1: PLOT_MARGIN.left, y1: PLOT_MARGIN.top + inner.h, x2: PLOT_MARGIN.left + inner.w, y2: PLOT_MARGIN.top + inner.h }, svg);
      svgElement('text', { x: PLOT_MARGIN.left - 4, y: PLOT_MARGIN.top + 9, 'text-anchor': 'end' }, svg).textContent = high.toFixed(decimals);
      svgElement('text', { x: PLOT_MARGIN.left - 4, y: PLOT_MARGIN.top + inner.h, 'text-anchor': 'end' }, svg).textContent = low.toFixed(decimals);
      svgElement('text', { x: PLOT_MARGIN.left, y: height - 6 }, svg).textContent = '1';
      svgElement('text', { x: PLOT_MARGIN.left + inner.w, y: height - 6, 'text-anchor': 'end' }, svg).textContent = 'frame ' + values.length;
      let path = '';
      values.forEach(function (v, f) {
        if (v === null) return;
        path += (path && values[f - 1] !== null ? 'L' : 'M') + scale.x(f).toFixed(1) + ',' + scale.y(v).toFixed(1);
      });
      svgElement('path', { class: 'line', d: path, stroke: colour }, svg);
      svgElement('line', { class: 'marker-line', stroke: '#333', 'stroke-dasharray': '3,3', y1: PLOT_MARGIN.top, y2: PLOT_MARGIN.top + inner.h }, svg);
      svgElement('circle', { class: 'marker', r: 4.5, fill: colour, stroke: '#000' }, svg);
    }

    function mark(values, frame) {
      const x = scale.x(frame).toFixed(1);
      const line = svg.querySelector('.marker-line'), dot = svg.querySelector('.marker');
      line.setAttribute('x1', x); line.setAttribute('x2', x);
      const v = values[frame];
      dot.setAttribute('cx', x);
      dot.setAttribute('cy', v === null ? -10 : scale.y(v).toFixed(1));
      dot.setAttribute('data-frame', frame + 1);
    }

    svg.addEventListener('click', function (event) {
      if (!scale) return;
      const box = svg.getBoundingClientRect();
      const x = (event.clientX - box.left) * width / box.width;
      const frames = trajectories[shown.trajectory].frames;
      const f = Math.round((x - PLOT_MARGIN.left) / inner.w * Math.max(frames - 1, 1));
      showFrame(Math.min(Math.max(f, 0), frames - 1));
    });
    return { draw: draw, mark: mark };
  }

  const energyPlot = linePlot(element('energy-plot'), '#1f6feb', 1);
  const rmsdPlot = native ? linePlot(element('rmsd-plot'), '#b5179e', 2) : null;

  // ---- secondary structure -----------------------------------------------------

  // Pairs on bracket levels as the programs write them: each pair goes to the
  // first level on which it crosses no other pair.
  function dotBracket(pairs) {
    const marks = new Array(nucleotides).fill('.');
    const levels = [];
    const crosses = function (a, b) { return (a[0] < b[0] && b[0] < a[1] && a[1] < b[1]) || (b[0] < a[0] && a[0] < b[1] && b[1] < a[1]); };
    pairs.slice().sort(function (a, b) { return a[0] - b[0] || a[1] - b[1]; }).forEach(function (pair) {
      let level = levels.findIndex(function (placed) { return !placed.some(function (other) { return crosses(pair, other); }); });
      if (level < 0) { level = levels.length; levels.push([]); }
      levels[level].push(pair);
      const brackets = BRACKETS[Math.min(level, BRACKETS.length - 1)];
      marks[pair[0]] = brackets[0]; marks[pair[1]] = brackets[1];
    });
    let sequenceLine = '', bracketLine = '';
    for (let i = 0; i < nucleotides; ++i) {
      if (i > 0 && !sameChain(i - 1, i)) { sequenceLine += ' '; bracketLine += ' '; }
      sequenceLine += sequence[i]; bracketLine += marks[i];
    }
    return sequenceLine + '\n' + bracketLine;
  }

  const arcSvg = element('arc-diagram');

  function arcDiagram(pairs, nativePairs) {
    while (arcSvg.firstChild) arcSvg.removeChild(arcSvg.firstChild);
    const width = arcSvg.clientWidth || 900, margin = 12;
    const dx = (width - 2 * margin) / Math.max(nucleotides - 1, 1);
    const x = function (i) { return margin + i * dx; };
    const largestSpan = Math.max.apply(null, pairs.concat(nativePairs).map(function (p) { return p[1] - p[0]; }).concat([1]));
    const tallest = Math.min(largestSpan * dx / 2, ARC_HEIGHT);
    const above = tallest + 8, below = nativePairs.length ? above : 12, baseline = above;
    arcSvg.setAttribute('viewBox', '0 0 ' + width + ' ' + (above + below + 4));
    arcSvg.setAttribute('height', above + below + 4);
    const nativeSet = new Set(nativePairs.map(function (p) { return p[0] + ',' + p[1]; }));
    // Half ellipses whose height grows with the span, the widest one ARC_HEIGHT high at most.
    function arc(pair, up, colour, className) {
      const r = (pair[1] - pair[0]) * dx / 2, h = tallest * (pair[1] - pair[0]) / largestSpan;
      svgElement('path', {
        class: className, fill: 'none', stroke: colour, 'stroke-width': 1.4,
        d: 'M' + x(pair[0]) + ',' + baseline + ' A' + r + ',' + h + ' 0 0 ' + (up ? 1 : 0) + ' ' + x(pair[1]) + ',' + baseline,
      }, arcSvg);
    }
    nativePairs.forEach(function (pair) { arc(pair, false, '#aaa', 'native-arc'); });
    pairs.forEach(function (pair) {
      arc(pair, true, native && !nativeSet.has(pair[0] + ',' + pair[1]) ? '#e03131' : PAIR_COLOUR, 'pair-arc');
    });
    for (let i = 0; i < nucleotides; ++i)
      svgElement('rect', { x: x(i) - Math.max(dx / 2 - 0.5, 0.5), y: baseline - 3, width: Math.max(dx - 1, 1), height: 6, fill: BASE_COLOURS[sequence[i]] }, arcSvg);
  }

  // ---- frame shown -------------------------------------------------------------

  function showFrame(frame) {
    const trajectory = trajectories[shown.trajectory];
    shown.frame = frame;
    slider.value = frame + 1;
    const pairs = trajectory.pairsOfFrame(frame);
    element('frame-number').textContent = 'frame ' + (frame + 1) + ' / ' + trajectory.frames;
    element('frame-energy').textContent = formatNumber(trajectory.energies[frame], 3);
    element('frame-temperature').textContent = formatNumber(trajectory.temperatures[frame], 3);
    element('frame-pairs').textContent = pairs.length +
      (native ? ' (' + trajectory.nativePairsFormed[frame] + ' of the native ' + native.pairs.length + ')' : '');
    if (native) element('frame-rmsd').textContent = formatNumber(trajectory.rmsd[frame], 2) + ' Å';
    energyPlot.mark(trajectory.energies, frame);
    if (rmsdPlot) rmsdPlot.mark(trajectory.rmsd, frame);
    element('dot-bracket').textContent = dotBracket(pairs);
    arcDiagram(pairs, native ? native.pairs : []);
    draw3D(trajectory, pairs);
  }

  // Fits the view to the box that holds every frame of the trajectory, so
  // that the chain stays in view while the frames play.
  function zoomToEveryFrame(trajectory) {
    const steps = trajectory.positions.steps;
    const low = [Infinity, Infinity, Infinity], high = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < steps.length; ++i) {
      const axis = i % 3;
      if (steps[i] < low[axis]) low[axis] = steps[i];
      if (steps[i] > high[axis]) high[axis] = steps[i];
    }
    const corner = function (k) { return positionAt({ steps: k ? high : low, origin: trajectory.positions.origin, step: trajectory.positions.step }, 0); };
    const box = viewer.addModel();
    box.addAtoms([corner(0), corner(1)].map(function (p) { return { elem: 'C', x: p.x, y: p.y, z: p.z, bonds: [] }; }));
    viewer.zoomTo({ model: box });
    viewer.removeModel(box);
  }

  function showTrajectory(index) {
    shown.trajectory = index;
    const trajectory = trajectories[index];
    slider.max = trajectory.frames;
    energyPlot.draw(trajectory.energies);
    if (rmsdPlot) rmsdPlot.draw(trajectory.rmsd);
    showFrame(Math.min(shown.frame, trajectory.frames - 1));
    zoomToEveryFrame(trajectory);
    viewer.render();
  }

  // ---- controls ------------------------------------------------------------------

  let player = null;
  function setPlaying(playing) {
    if (player) { clearInterval(player); player = null; }
    element('play').textContent = playing ? 'Pause' : 'Play';
    if (!playing) return;
    player = setInterval(function () {
      showFrame((shown.frame + 1) % trajectories[shown.trajectory].frames);
    }, PLAY_INTERVAL_MS);
  }

  element('play').addEventListener('click', function () { setPlaying(!player); });
  element('fit').addEventListener('click', function () { viewer.zoomTo({ model: frameModel }); viewer.render(); });
  slider.addEventListener('input', function () { showFrame(Number(slider.value) - 1); });
  document.addEventListener('keydown', function (event) {
    if (event.target === slider) return;  // the slider steps by itself
    const frames = trajectories[shown.trajectory].frames;
    if (event.key === 'ArrowRight') showFrame(Math.min(shown.frame + 1, frames - 1));
    else if (event.key === 'ArrowLeft') showFrame(Math.max(shown.frame - 1, 0));
  });
  element('native-toggle').addEventListener('change', function () { showFrame(shown.frame); });
  element('all-atom-toggle').addEventListener('change', function () { showFrame(shown.frame); });

  const select = element('trajectory');
  if (trajectories.length > 1) {
    select.classList.remove('hidden');
    trajectories.forEach(function (t, i) { const o = document.createElement('option'); o.value = i; o.textContent = t.file; select.appendChild(o); });
    select.addEventListener('change', function () { showTrajectory(Number(select.value)); });
  }
  if (!native) ['native-toggle-label', 'frame-rmsd-fact', 'rmsd-section', 'native-caption'].forEach(function (id) { element(id).classList.add('hidden'); });
  if (!run.allAtom.length) element('all-atom-toggle-label').classList.add('hidden');

  element('title').textContent = document.title;
  element('files').textContent = 'template ' + run.template.file + ' · ' + nucleotides + ' nucleotides' +
    (native ? ' · native ' + native.file + ' (' + native.residues.length + ' nucleotides matched)' : '');
  element('legend').innerHTML = Object.keys(BASE_COLOURS).map(function (b) {
    return '<span><i style="background:' + BASE_COLOURS[b] + '"></i>' + b + '</span>';
  }).join('') + '<span><i style="background:' + BACKBONE_COLOURS.P + '"></i>P</span>' +
    '<span><i style="background:' + BACKBONE_COLOURS["C4'"] + '"></i>C4\'</span>' +
    '<span><i style="background:' + PAIR_COLOUR + '"></i>pair</span>';

  showTrajectory(0);
  window.marluneView.readyAt = performance.now();  // milliseconds since the page began to load
  window.marluneView.ready = true;
})();

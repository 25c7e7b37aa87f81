// The speaker in the audio worklet: the game's own speaker synthesis (the
// small wasm module speaker-synth.wasm) renders each change, stamped on the
// page's clock, where the output plays that moment (its drift follower kept
// in step by the page's readings of the output's position).
class GlyfallSpeaker extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.synth);
    // The module asks for nothing it uses; whatever it names is answered by 0.
    const imports = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      imports[entry.module] = imports[entry.module] || {};
      if (entry.kind === 'function') imports[entry.module][entry.name] = () => 0;
    }
    this.synth = new WebAssembly.Instance(module, imports).exports;
    if (this.synth._initialize) this.synth._initialize();
    this.synth.speaker_start(sampleRate, options.processorOptions.latencyMs);
    this.muted = false;
    this.capture = null;
    this.port.onmessage = (m) => this.onMessage(m.data);
  }

  onMessage(message) {
    if (message.type === 'change') {
      this.synth.speaker_change(message.stampMs, message.on ? 1 : 0, message.hz,
                                message.restart ? 1 : 0);
    } else if (message.type === 'clock') {
      this.synth.speaker_clock(message.pageMs, message.frame);
    } else if (message.type === 'mute') {
      this.muted = message.muted;
    } else if (message.type === 'capture') {
      this.capture = {samples: new Float32Array(message.frames), filled: 0, startFrame: currentFrame};
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const at = this.synth.speaker_render(currentFrame, out.length);
    out.set(new Float32Array(this.synth.memory.buffer, at, out.length));
    if (this.muted) out.fill(0);
    if (this.capture) {  // what goes out, for checking it
      const c = this.capture;
      const n = Math.min(out.length, c.samples.length - c.filled);
      c.samples.set(out.subarray(0, n), c.filled);
      c.filled += n;
      if (c.filled === c.samples.length) {
        this.port.postMessage({type: 'captured', samples: c.samples, sampleRate, startFrame: c.startFrame,
                               followedRateHz: this.synth.speaker_rate_hz(),
                               stalls: this.synth.speaker_stalls(),
                               lateChanges: this.synth.speaker_late_changes()},
                              [c.samples.buffer]);
        this.capture = null;
      }
    }
    return true;
  }
}

registerProcessor('glyfall-speaker', GlyfallSpeaker);

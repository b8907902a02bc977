#!/usr/bin/env python3
"""Writes the four scan sounds (src/ui/sounds/*.wav): short tones, 16-bit mono PCM at
22050 Hz, that QSoundEffect plays without a decoder. Run again only to change them."""
import math
import pathlib
import struct
import wave

RATE = 22050
FADE = 0.005  # seconds of fade in and out, so a tone starts and ends without a click


def tone(freq, seconds, volume=0.6):
    n = int(RATE * seconds)
    fade = int(RATE * FADE)
    out = []
    for i in range(n):
        gain = min(1.0, i / fade, (n - 1 - i) / fade)
        out.append(volume * gain * math.sin(2 * math.pi * freq * i / RATE))
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


SOUNDS = {
    # one bright short beep: taken, go on
    "accepted": tone(1568, 0.09),
    # one short mid tone, softer: answered, but nothing was done (no label printed)
    "notdone": tone(784, 0.07, 0.4),
    # two low buzzes: not taken, read the message
    "refused": tone(392, 0.11) + silence(0.05) + tone(392, 0.11),
    # a falling three-note figure: the host did not answer
    "failed": tone(880, 0.1) + tone(587, 0.1) + tone(392, 0.16),
}

target = pathlib.Path(__file__).resolve().parents[2] / "src" / "ui" / "sounds"
for name, samples in SOUNDS.items():
    with wave.open(str(target / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))

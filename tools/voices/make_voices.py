#!/usr/bin/python3
"""The voices of the game: reads texts.tsv and writes the sound library's
string table (sample id -> wave file) and, with --audio, the wave files, spoken
by espeak-ng, and a list of every sample with its voice, text, length and level.

    make_voices.py --texts texts.tsv --rc sounds.rc [--audio DIR]

English edition: the sample of event e spoken on voice channel c is
e - 1000 + base(c) + 5000 (bases 11000, 12000, 13000, 1000, 2000, 3000); the
pub's own samples and the noises keep the event's id. Every build writes the
same bytes: espeak-ng speaks the same way every time, the noise is seeded;
so a sample whose voice and words are those of the last run is not spoken again.
"""
import argparse
import warnings

warnings.filterwarnings('ignore', category=DeprecationWarning)  # audioop: still in this Python
import audioop  # noqa: E402
import math  # noqa: E402
import multiprocessing
import os
import random
import struct
import subprocess
import tempfile
import wave

CHANNEL_BASES = [11000, 12000, 13000, 1000, 2000, 3000]
ENGLISH_OFFSET = 5000
RATE = 11025
# One voice per channel (character codes 1, 2, 3 and 4, 5, 6, 7): espeak-ng
# voice, pitch and words per minute.
CHANNEL_VOICES = [('en+m3', 45, 165), ('en+f3', 60, 170), ('en-gb-scotland+m7', 30, 150),
                  ('en-us+f4', 70, 175), ('en+m1', 20, 140), ('en-us+f2', 55, 160)]
HOUSE_VOICE = ('en-gb+m2', 40, 160)


def read_texts(path):
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            event, who, text = line.split('\t')
            rows.append((int(event), who, text))
    return rows


def samples(rows):
    """(sample id, file name, voice or noise, text) for every recording."""
    out = []
    for event, who, text in rows:
        if who == 'seat':
            for channel, voice in enumerate(CHANNEL_VOICES):
                sample = event - 1000 + CHANNEL_BASES[channel] + ENGLISH_OFFSET
                out.append((sample, voice, text))
        elif who == 'house':
            out.append((event, HOUSE_VOICE, text))
        else:
            out.append((event, None, text))
    return sorted(out)


def write_rc(path, recordings):
    with open(path, 'w', encoding='ascii') as f:
        f.write('// The sound library: string n names the wave file of sample n.\n'
                '// Written by tools/voices/make_voices.py.\n#pragma code_page(1252)\n'
                'LANGUAGE 0, 0\n\n// The extra variants of the shuffle and the played card.\n'
                '1280 RCDATA { 1 }\n\nSTRINGTABLE\nBEGIN\n')
        for sample, _, _ in recordings:
            f.write(f'    {sample}, "voices\\\\{sample}.wav"\n')
        f.write('END\n')


def noise(kind):
    """Cards: a riffle of short bursts, or one snap of a card on the felt."""
    rng = random.Random(kind)
    if kind in ('shuffle', 'riffle'):
        length, bursts = (0.9, 18) if kind == 'shuffle' else (0.6, 12)
    else:
        length, bursts = ({'card': 0.12, 'snap': 0.09, 'slap': 0.16}[kind], 1)
    n = int(RATE * length)
    values = [0.0] * n
    for b in range(bursts):
        start = int(n * b / bursts)
        for i in range(int(RATE * 0.03)):
            if start + i < n:
                values[start + i] += rng.uniform(-1, 1) * math.exp(-i / (RATE * 0.006)) * 0.7
    return bytes(int(128 + max(-1.0, min(1.0, v)) * 100) for v in values)


def speak(voice, text):
    name, pitch, speed = voice
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'spoken.wav')
        subprocess.run(['espeak-ng', '-v', name, '-p', str(pitch), '-s', str(speed), '-w', path, text],
                       check=True)
        with wave.open(path) as w:
            width, rate, data = w.getsampwidth(), w.getframerate(), w.readframes(w.getnframes())
    data, _ = audioop.ratecv(data, width, 1, rate, RATE, None)
    # Every voice as loud as the others: peaks at -3 dB, never clipped.
    peak = audioop.max(data, width)
    if peak:
        data = audioop.mul(data, width, 0.7 * (2 ** (8 * width - 1) - 1) / peak)
    return audioop.bias(audioop.lin2lin(data, width, 1), 1, 128)


def record(job):
    folder, (sample, voice, text) = job
    data = noise(text) if voice is None else speak(voice, text)
    with wave.open(os.path.join(folder, f'{sample}.wav'), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(data)
    peak = audioop.max(audioop.bias(data, 1, -128), 1)
    level = 20 * math.log10(peak / 128) if peak else -99.0
    return sample, len(data) / RATE, level


def describe(voice):
    return 'noise' if voice is None else f'{voice[0]} p{voice[1]} s{voice[2]}'


def already_spoken(folder):
    """The samples of an earlier run whose voice and text are known, with
    their length and level: a sample whose words did not change is kept."""
    done = {}
    try:
        with open(os.path.join(folder, 'voices.txt'), encoding='utf-8') as f:
            for line in f:
                if line.startswith('#'):
                    continue
                sample, who, length, level, text = line.rstrip('\n').split('\t', 4)
                if os.path.exists(os.path.join(folder, f'{sample}.wav')):
                    done[int(sample)] = (who, text, float(length), float(level))
    except (OSError, ValueError):
        return {}  # no list, or a damaged one: everything is spoken anew
    return done


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--texts', required=True)
    parser.add_argument('--rc', required=True)
    parser.add_argument('--audio')
    args = parser.parse_args()
    recordings = samples(read_texts(args.texts))
    os.makedirs(os.path.dirname(os.path.abspath(args.rc)), exist_ok=True)
    write_rc(args.rc, recordings)
    if not args.audio:
        return
    os.makedirs(args.audio, exist_ok=True)
    done = already_spoken(args.audio)
    measured = {}
    to_speak = []
    for sample, voice, text in recordings:
        earlier = done.get(sample)
        if earlier is not None and earlier[:2] == (describe(voice), text):
            measured[sample] = earlier[2:]
        else:
            to_speak.append((args.audio, (sample, voice, text)))
    if to_speak:
        with multiprocessing.Pool(os.cpu_count() or 1) as pool:
            measured.update({s: (length, level) for s, length, level in pool.map(record, to_speak)})
    with open(os.path.join(args.audio, 'voices.txt'), 'w', encoding='utf-8') as f:
        f.write('# sample\tvoice\tseconds\tpeak dBFS\ttext\n')
        for sample, voice, text in recordings:
            length, level = measured[sample]
            f.write(f'{sample}\t{describe(voice)}\t{length:.2f}\t{level:.1f}\t{text}\n')


if __name__ == '__main__':
    main()

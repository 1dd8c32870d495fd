#!/usr/bin/env bash
# Makes Quarvelo's seven sound effects with sox: short synthesised tones and,
# for the applause, a crowd of filtered noise bursts. Run it from anywhere; it
# writes the WAV files next to itself. The files are committed, so this only
# needs running again after changing a sound.
#
# Every file is mono, 22050 Hz, 16-bit PCM: small, and the format the game
# opens its audio device in, so none needs converting.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# -R seeds sox's noise and dither the same way every run and -D leaves out
# dither, so the same script gives the same bytes.
SOX=(sox -R -D)
FORMAT=(-r 22050 -c 1 -b 16)

# tone FILE WAVE FREQ DURATION DELAY: one note with a quick attack and a soft
# tail, preceded by DELAY seconds of silence so notes can be mixed into
# chords and arpeggios.
tone() {
    local file=$1 wave=$2 freq=$3 dur=$4 delay=$5
    "${SOX[@]}" -n "${FORMAT[@]}" "$work/$file" \
        synth "$dur" "$wave" "$freq" fade q 0.004 "$dur" "$(awk "BEGIN { print $dur * 0.7 }")" \
        pad "$delay"
}

# mix OUT GAIN_DB FILES...: mixes the notes, then levels the result so every
# effect peaks at the same loudness.
mix() {
    local out=$1 level=$2
    shift 2
    if [ $# -eq 1 ]; then
        "${SOX[@]}" "$1" "${FORMAT[@]}" "$out" norm "$level"
    else
        "${SOX[@]}" -m "$@" "${FORMAT[@]}" "$out" norm "$level"
    fi
}

# select: a short wooden tick, heard on every click, so it stays quiet and
# well under a tenth of a second.
tone s1.wav pluck 1318.5 0.07 0
tone s2.wav sine 2637 0.03 0
mix "$here/select.wav" -9 "$work/s1.wav" "$work/s2.wav"

# vek: a bright rising major arpeggio, C6 E6 G6, the last note ringing.
tone v1.wav pluck 1046.5 0.30 0
tone v2.wav pluck 1318.5 0.30 0.07
tone v3.wav pluck 1568.0 0.38 0.14
mix "$here/vek.wav" -3 "$work/v1.wav" "$work/v2.wav" "$work/v3.wav"

# wrong: two low soft notes falling a semitone apart; says "no" without a buzz.
tone w1.wav triangle 311.1 0.16 0
tone w2.wav triangle 293.7 0.24 0.13
mix "$here/wrong.wav" -4 "$work/w1.wav" "$work/w2.wav"

# reveal: a slow glissando upward under a tremolo, like a curtain drawn back.
"${SOX[@]}" -n "${FORMAT[@]}" "$work/r1.wav" \
    synth 0.7 sine 520:1560 fade q 0.02 0.7 0.35 tremolo 14 45
"${SOX[@]}" -n "${FORMAT[@]}" "$work/r2.wav" \
    synth 0.7 sine 780:2340 fade q 0.02 0.7 0.45 vol 0.4
mix "$here/reveal.wav" -4 "$work/r1.wav" "$work/r2.wav"

# hall: a small fanfare for a place in the hall of fame, G5 C6 E6 and a held
# C-major chord.
tone h1.wav square 784.0 0.14 0
tone h2.wav square 1046.5 0.14 0.15
tone h3.wav square 1318.5 0.14 0.30
tone h4.wav triangle 1046.5 0.75 0.45
tone h5.wav triangle 1318.5 0.75 0.45
tone h6.wav triangle 1568.0 0.75 0.45
"${SOX[@]}" -m "$work"/h[1-3].wav "${FORMAT[@]}" "$work/h-run.wav" vol 0.35
mix "$work/h.wav" -3 "$work/h-run.wav" "$work"/h[4-6].wav
"${SOX[@]}" "$work/h.wav" "${FORMAT[@]}" "$here/hall.wav" lowpass 5000 norm -3

# nohall: a gentle falling phrase, E5 D5 C5, for a game that ends without a
# place: consoling, not mocking.
tone n1.wav sine 659.3 0.25 0
tone n2.wav sine 587.3 0.25 0.22
tone n3.wav sine 523.3 0.50 0.44
mix "$here/nohall.wav" -4 "$work/n1.wav" "$work/n2.wav" "$work/n3.wav"

# applause: 80 claps, each a 40 ms burst of band-limited noise with a
# sharp decay, scattered over two seconds by bash's seeded random numbers,
# then swelling in and dying away.
RANDOM=2024
claps=()
for i in $(seq 1 80); do
    # RANDOM is read here, never inside $(...): a subshell reseeds it, and the
    # applause would come out different on every run.
    r=$((RANDOM % 1000))
    centre=$((1200 + RANDOM % 1800))
    gain=0.$((5 + RANDOM % 5))
    # Most claps start after 0.3 s; the few early ones let the applause swell.
    if [ "$i" -gt 64 ]; then
        delay=$(printf '0.%03d' $((r / 2)))
    else
        delay=$(awk "BEGIN { printf \"%.3f\", 0.3 + 1.7 * $r / 1000 }")
    fi
    "${SOX[@]}" -n "${FORMAT[@]}" "$work/c$i.wav" \
        synth 0.04 pinknoise fade q 0.001 0.04 0.036 \
        bandpass "$centre" 0.8q vol "$gain" pad "$delay"
    claps+=("$work/c$i.wav")
done
"${SOX[@]}" -m "${claps[@]}" "${FORMAT[@]}" "$work/a.wav" pad 0 0.25
"${SOX[@]}" "$work/a.wav" "${FORMAT[@]}" "$here/applause.wav" \
    fade t 0.15 -0 0.8 norm -4

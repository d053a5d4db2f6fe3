#!/usr/bin/env bash
# Music: music.sh NAME OUT.ogg
# MusicaSplash plays once; MusicaMenu and MusicaMision are loops whose last notes ring over into
# the start, so that they repeat without a gap.
source "$(dirname "$0")/lib.sh"

name=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bar START BEAT ROOT THIRD FIFTH OCTAVE BASS : one bar of eighth-note arpeggio over a soft bass.
bar() {
    local t=$1 beat=$2 bass=$7
    local eighth
    eighth=$(calc "$beat / 2")
    arpeggio "$t" "$eighth" "$(calc "$eighth * 2.2")" pluck 0.16 "$3" "$4" "$5" "$6" "$5" "$4" "$3" "$4"
    note "$t" "$(calc "$beat * 2")" bass "$bass" 0.3
    note "$(calc "$t + $beat * 2")" "$(calc "$beat * 2")" bass "$bass" 0.25
}

# melody START BEAT VOICE VOLUME (PITCH LENGTH_IN_BEATS)... ; "-" rests.
melody() {
    local t=$1 beat=$2 kind=$3 vol=$4
    shift 4
    while [[ $# -ge 2 ]]; do
        local d
        d=$(calc "$beat * $2")
        [[ $1 != "-" ]] && note "$t" "$(calc "$d * 1.3")" "$kind" "$1" "$vol"
        t=$(calc "$t + $d")
        shift 2
    done
}

case $name in
    MusicaSplash)  # a cheerful hello, about five seconds
        b=0.5
        melody 0 $b marimba 0.35 C5 0.5 E5 0.5 G5 0.5 C6 0.5 A5 1 F5 0.5 G5 1.5 E5 0.5 G5 0.5 C6 0.5 E6 0.5 D6 1 C6 3
        note 0 2 bass C3 0.3
        note 2 2 bass F3 0.3
        note 4 1 bass G3 0.3
        note 5 2.5 bass C3 0.3
        arpeggio 6 0.06 1.5 bell 0.08 C6 E6 G6 C7
        render "$work/music.wav" -22 pad 0 0.5 reverb 35 50 50 reverse silence 1 0.01 -55d reverse
        encode "$work/music.wav" "$out" ;;
    MusicaMenu)  # a calm loop in C: C G Am F, twice, a simple tune the second time
        b=0.625
        t=0
        for chord in "C4 E4 G4 C5 C3" "B3 D4 G4 B4 G2" "A3 C4 E4 A4 A2" "A3 C4 F4 A4 F2" \
                     "C4 E4 G4 C5 C3" "B3 D4 G4 B4 G2" "A3 C4 E4 A4 A2" "A3 C4 F4 A4 F2"; do
            # shellcheck disable=SC2086
            bar "$t" $b $chord
            t=$(calc "$t + $b * 4")
        done
        melody 10 $b marimba 0.22 E5 1 G5 1 C6 2 B5 1 G5 1 D5 2 C5 1 E5 1 A5 2 F5 1 A5 1 C6 1 - 1
        render "$work/music.wav" -20 pad 0 1.5 reverb 30 50 50
        loop_wrap "$work/music.wav" 20
        encode "$work/music.wav" "$out" ;;
    MusicaMision)  # a livelier loop in F: F Dm Bb C, twice, a marimba tune the second time
        b=0.5556
        t=0
        for chord in "F4 A4 C5 F5 F2" "D4 F4 A4 D5 D3" "Bb3 D4 F4 Bb4 Bb2" "C4 E4 G4 C5 C3" \
                     "F4 A4 C5 F5 F2" "D4 F4 A4 D5 D3" "Bb3 D4 F4 Bb4 Bb2" "C4 E4 G4 C5 C3"; do
            # shellcheck disable=SC2086
            bar "$t" $b $chord
            t=$(calc "$t + $b * 4")
        done
        melody "$(calc "$b * 16")" $b marimba 0.22 C6 1 A5 0.5 F5 0.5 C6 2 D6 1 A5 1 F5 2 \
            D6 1 Bb5 0.5 F5 0.5 D6 2 E6 1 C6 1 G5 1 - 1
        render "$work/music.wav" -20 pad 0 1.5 reverb 30 50 50
        loop_wrap "$work/music.wav" "$(calc "$b * 32")"
        encode "$work/music.wav" "$out" ;;
    *)
        echo "music.sh: unknown music '$name'" >&2
        exit 2 ;;
esac

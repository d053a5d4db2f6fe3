#!/usr/bin/env bash
# Praise jingles, about a second each: jingles.sh SET NUMBER OUT.wav
# SET is CelebracionRonda (round won), BajonazoRonda (round lost, kindly) or CelebracionEstrella.
source "$(dirname "$0")/lib.sh"

set_name=$1
number=$2
out=$3
room="pad 0 0.3 reverb 30 60 40"

case "$set_name/$number" in
    CelebracionRonda/1)  # ta-da in C
        arpeggio 0 0.1 0.5 pluck 0.3 C5 E5 G5
        note 0.3 0.8 pluck C6 0.35
        note 0.3 0.8 soft E5 0.12
        note 0.3 0.8 soft G5 0.12
        arpeggio 0.35 0.06 0.6 bell 0.1 E6 G6 C7
        render "$out" -23 $room ;;
    CelebracionRonda/2)  # a skipping run in G
        arpeggio 0 0.08 0.35 marimba 0.35 G4 B4 D5 G5 B5
        note 0.4 0.8 marimba D6 0.35
        note 0.4 0.8 soft G5 0.12
        note 0.4 0.8 soft B5 0.1
        render "$out" -23 $room ;;
    BajonazoRonda/1)  # never mind: a soft fall that still ends on a warm major chord
        arpeggio 0 0.22 0.4 soft 0.35 E5 D5
        note 0.44 0.7 soft C5 0.35
        note 0.44 0.7 soft G4 0.15
        note 0.44 0.7 soft E4 0.12
        render "$out" -25 $room ;;
    BajonazoRonda/2)  # try again: two gentle marimba notes down and one back up
        arpeggio 0 0.18 0.4 marimba 0.35 G5 E5 C5
        note 0.54 0.6 marimba E5 0.3
        render "$out" -25 $room ;;
    CelebracionEstrella/1)  # a star: a high twinkle over a held chord
        arpeggio 0 0.08 0.5 bell 0.3 C6 G6 E6 C7 G7
        note 0 1.1 soft C5 0.12
        note 0 1.1 soft E5 0.1
        note 0 1.1 soft G5 0.1
        render "$out" -22 $room ;;
    *)
        echo "jingles.sh: unknown jingle '$set_name/$number'" >&2
        exit 2 ;;
esac

#!/usr/bin/env bash
# Short sound effects of the game: effects.sh NAME OUT.wav
# Bright, soft and short: major-key notes, plucked or sine voices, gentle envelopes.
source "$(dirname "$0")/lib.sh"

name=$1
out=$2
room="pad 0 0.3 reverb 25 60 30"

case $name in
    BoingArdillaSplash)  # a springy boing that wobbles and settles
        NOTES+=(-v 0.5 "|sox -n -r $RATE -c 1 -p synth 0.7 sine 180 gain -3 bend 0,1500,0.1 0,-400,0.08 0,350,0.08 0,-300,0.08 0,250,0.08 0,-200,0.08 0,150,0.08 fade q 0.005 0.7 0.35")
        render "$out" -23 ;;
    RisaArdillaSplash)  # a little giggle: quick chirps falling in pitch
        t=0
        for f in 1500 1420 1340 1260 1180 1100; do
            note "$t" 0.07 blip "$f-$(calc "$f * 1.3")" 0.4
            t=$(calc "$t + 0.095")
        done
        render "$out" -24 $room ;;
    BotonMenu)  # a soft bubble pop
        note 0 0.07 blip 420-900 0.5
        note 0.02 0.12 pluck E6 0.2
        render "$out" -26 ;;
    CofreMision)  # the chest opens: a wooden thunk, then sparkles rising
        note 0 0.14 blip 150-80 0.6
        note 0 0.05 noise 900 0.2
        arpeggio 0.12 0.07 0.5 bell 0.25 G5 C6 E6 G6 C7
        render "$out" -23 $room ;;
    AciertoRondaGame)  # round won: a bright rising arpeggio landing on a chord
        arpeggio 0 0.085 0.5 pluck 0.3 C5 E5 G5 C6
        note 0.34 0.6 soft C5 0.15
        note 0.34 0.6 soft E5 0.15
        note 0.34 0.6 soft G5 0.15
        render "$out" -23 $room ;;
    FalloRondaGame)  # round lost: a gentle two-note "oh-oh", never harsh
        note 0 0.3 soft G4 0.4
        note 0.28 0.55 soft E4 0.4
        note 0.28 0.55 soft C4 0.15
        render "$out" -25 $room ;;
    AciertoRondaEstrellaGame)  # a round that completes a star: a longer run and a shimmer
        arpeggio 0 0.07 0.5 pluck 0.3 C5 E5 G5 C6 E6 G6
        arpeggio 0.42 0.05 0.7 bell 0.15 C7 G6 E7
        note 0.42 0.8 soft C5 0.12
        note 0.42 0.8 soft E5 0.12
        note 0.42 0.8 soft G5 0.12
        render "$out" -22 $room ;;
    EstrellaGame)  # the star bar moves on: a quick twinkle
        arpeggio 0 0.05 0.4 bell 0.3 E6 G6 C7 E7
        render "$out" -23 $room ;;
    TapGame)  # a light tap
        note 0 0.15 pluck A5 0.5
        note 0 0.05 blip A6 0.1
        render "$out" -26 ;;
    DragGame)  # picking a piece up: a soft blip upwards
        note 0 0.09 blip 520-780 0.5
        render "$out" -26 ;;
    DropAciertoGame)  # a piece lands where it belongs: two happy notes
        note 0 0.3 pluck G5 0.35
        note 0.07 0.4 pluck C6 0.35
        render "$out" -24 $room ;;
    DropFalloGame)  # a piece slides back: a soft bwoop downwards
        note 0 0.22 blip 330-220 0.5
        render "$out" -26 ;;
    EfectoReward)  # the present or chest glows: a rising swoosh and a sparkle
        note 0 0.6 blip 400-1600 0.25
        note 0 0.6 noise 2500 0.08 highpass 800 fade h 0.3 0.6 0.3
        arpeggio 0.5 0.05 0.5 bell 0.2 G6 C7 E7
        render "$out" -23 $room ;;
    CelebracionReward)  # a small fanfare: three pick-up notes and a held chord
        arpeggio 0 0.12 0.11 horn 0.25 G4 G4 G4
        note 0.36 0.9 horn C5 0.2
        note 0.36 0.9 horn E5 0.2
        note 0.36 0.9 horn G5 0.2
        note 0.36 0.9 pluck C6 0.3
        arpeggio 0.5 0.06 0.6 bell 0.12 E6 G6 C7
        render "$out" -22 $room ;;
    FuegosArtificialesReward)  # fireworks: whistles, soft pops and sparkling crackles
        note 0 0.45 blip 700-1800 0.12
        note 0.45 0.4 noise 2500 0.5
        note 0.45 0.25 blip 160-60 0.4
        note 0.6 0.55 blip 900-2100 0.1
        note 1.15 0.4 noise 3000 0.5
        note 1.15 0.25 blip 180-70 0.4
        t=0.55
        for i in 1 2 3 4 5 6 7 8 9 10; do
            note "$t" 0.03 noise 6000 0.25
            t=$(calc "$t + 0.07 + ($i % 3) * 0.03")
        done
        arpeggio 0.5 0.09 0.5 bell 0.1 C7 G6 E7 C7 G7 E7
        render "$out" -22 $room ;;
    *)
        echo "effects.sh: unknown sound '$name'" >&2
        exit 2 ;;
esac

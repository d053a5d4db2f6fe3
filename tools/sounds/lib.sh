# Shared helpers for the sound scripts: notes with soft envelopes, mixed with sox.
# A script collects notes with `note`, then writes them with `render`. Noise is seeded (-R),
# so a build produces the same files every time.
set -euo pipefail

RATE=44100
NOTES=()

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# A note name (C5, F#4, Bb3) as a frequency in Hz; anything else (a number, a sweep "400-900")
# is passed through.
hz() {
    if [[ $1 =~ ^([A-G])([#b]?)(-?[0-9])$ ]]; then
        local letter=${BASH_REMATCH[1]} accidental=${BASH_REMATCH[2]} octave=${BASH_REMATCH[3]}
        local index
        case $letter in C) index=0 ;; D) index=2 ;; E) index=4 ;; F) index=5 ;; G) index=7 ;; A) index=9 ;; B) index=11 ;; esac
        [[ $accidental == "#" ]] && index=$((index + 1))
        [[ $accidental == "b" ]] && index=$((index - 1))
        calc "440 * 2 ^ ((($octave - 4) * 12 + $index - 9) / 12)"
    else
        echo "$1"
    fi
}

# The synth and envelope of one note. Every voice starts and ends softly (no clicks).
voice() {
    local kind=$1 f=$2 d=$3
    case $kind in
        pluck) echo "synth $d pluck $f fade q 0.004 $d $(calc "$d * 0.8")" ;;
        soft) echo "synth $d sine $f fade h 0.03 $d $(calc "$d * 0.7")" ;;
        bell) echo "synth $d sine $f fade l 0.003 $d $(calc "$d - 0.003")" ;;
        marimba) echo "synth $d triangle $f lowpass 2500 fade l 0.002 $d $(calc "$d - 0.002")" ;;
        horn) echo "synth $d sawtooth $f lowpass -2 1100 lowpass -2 1100 fade h 0.04 $d $(calc "$d * 0.5")" ;;
        bass) echo "synth $d sine $f fade h 0.04 $d $(calc "$d * 0.6")" ;;
        blip) echo "synth $d sine $f fade q 0.006 $d $(calc "$d * 0.7")" ;;
        noise) echo "synth $d pinknoise lowpass $f fade l 0.002 $d $(calc "$d - 0.002")" ;;
        *) echo "unknown voice '$kind'" >&2; exit 2 ;;
    esac
}

# note START DURATION VOICE PITCH [VOLUME] [extra sox effects...]
note() {
    local start=$1 d=$2 kind=$3 f
    f=$(hz "$4")
    local vol=${5:-0.3}
    shift 4
    [[ $# -gt 0 ]] && shift
    NOTES+=(-v "$vol" "|sox -R -n -r $RATE -c 1 -p $(voice "$kind" "$f" "$d") $* pad $start")
}

# arpeggio START STEP DURATION VOICE VOLUME PITCH... : notes one STEP apart, each ringing DURATION.
arpeggio() {
    local t=$1 step=$2 d=$3 kind=$4 vol=$5
    shift 5
    for p in "$@"; do
        note "$t" "$d" "$kind" "$p" "$vol"
        t=$(calc "$t + $step")
    done
}

# level FILE : the loudness of FILE in dBFS, the RMS of its loudest 50 ms (windows 10 ms apart).
# Measured here from the samples: sox's own windowed figure ("RMS Pk") misjudges short clips.
level() {
    sox "$1" -t dat -c 1 - | awk -v rate=$RATE '
        /^;/ { next }
        { block += $2 * $2; if (++n == int(rate / 100)) { sums[b++] = block; block = 0; n = 0 } }
        END {
            if (n > 0) sums[b++] = block
            best = 0
            for (i = 0; i < b; i++) { w = 0; for (j = i; j < i + 5 && j < b; j++) w += sums[j]; if (w > best) best = w }
            printf "%.4f", (best > 0 ? 10 * log(best / (rate / 20)) / log(10) : -200)
        }'
}

# render OUT LEVEL_DB [sox effects...] : mixes the collected notes into OUT (mono, 16 bits for
# WAV, Vorbis for .ogg), brought to a loudness of LEVEL_DB: the RMS of its loudest 50 ms, so that
# sounds of different shapes (a held chord, a short click, a sparkle) sound equally loud at equal
# levels. The levels every family uses are in docs/sounds.md. A sound whose samples would come
# within 1 dB of full scale at that level fails the build.
render() {
    local out=$1 target=$2
    shift 2
    mkdir -p "$(dirname "$out")"
    # sox needs two inputs to mix; a short silence keeps a single note valid.
    NOTES+=(-v 0 "|sox -n -r $RATE -c 1 -p trim 0 0.01")
    local format=(-b 16)
    [[ $out == *.ogg ]] && format=(-C 4)
    local tmp; tmp="$(dirname "$out")/.$(basename "$out")"  # hidden until complete
    local mix; mix=$(mktemp --suffix=.wav)
    # The mix in floating point, peak at -3 dBFS, measured, then brought to its level.
    sox -R -V1 -m "${NOTES[@]}" -r $RATE -c 1 -e floating-point -b 32 "$mix" "$@" gain -n -3
    local gain top
    gain=$(calc "$target - $(level "$mix")")
    top=$(calc "-3 + $gain")
    if awk "BEGIN { exit !($top > -1) }"; then
        echo "render: $(basename "$out") would peak at $top dBFS at the level $target dB; lower its level" >&2
        rm -f "$mix"
        exit 3
    fi
    sox -R -V1 "$mix" -r $RATE -c 1 "${format[@]}" "$tmp" gain "$gain"
    rm -f "$mix"
    mv -f "$tmp" "$out"
    NOTES=()
}

# loop_wrap FILE LENGTH : makes the WAV FILE exactly LENGTH seconds long, its tail past LENGTH folded
# back onto the start, so that the file loops without a gap or a click.
loop_wrap() {
    local file=$1 length=$2
    local dir
    dir=$(mktemp -d)
    sox -V1 "$file" "$dir/body.wav" trim 0 "$length"
    sox -V1 "$file" "$dir/tail.wav" trim "$length"
    sox -V1 -m -v 1 "$dir/body.wav" -v 1 "$dir/tail.wav" -b 16 "$file" trim 0 "$length"
    rm -rf "$dir"
}

# encode WAV OUT : writes WAV to OUT (.ogg: Vorbis; anything else: a copy), atomically.
encode() {
    local wav=$1 out=$2
    mkdir -p "$(dirname "$out")"
    local tmp; tmp="$(dirname "$out")/.$(basename "$out")"  # hidden until complete
    if [[ $out == *.ogg ]]; then sox -V1 "$wav" -C 4 "$tmp"; else cp "$wav" "$tmp"; fi
    mv -f "$tmp" "$out"
}

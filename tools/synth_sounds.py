#!/usr/bin/env python3
"""Writes the short synthesized clips the client packages for the sounds that have no recording.

Each clip is 8-bit mono at 11025 Hz, made from a few tones or a noise burst with a quick fade, so
the table's events can be told apart by ear. Clips already in the folder are left as they are.

    tools/synth_sounds.py assets/xjcommon/sounds
"""
import math
import random
import sys
import wave
from pathlib import Path

RATE = 11025

# name: list of (kind, start seconds, length seconds, frequency or 0, loudness)
# kind "tone" is a sine with a fast attack and a falling tail; "noise" a filtered hiss.
CLIPS = {
    "Lobby_Banner_Appear": [("tone", 0, 0.12, 660, 0.5), ("tone", 0.1, 0.16, 880, 0.5)],
    "PACK": [("noise", 0, 0.18, 900, 0.5)],
    "NOTIFICATION": [("tone", 0, 0.1, 988, 0.5), ("tone", 0.12, 0.14, 1319, 0.5)],
    "TIMER_ALERT": [("tone", 0, 0.08, 1200, 0.6), ("tone", 0.16, 0.08, 1200, 0.6)],
    "OPPONENT_SEEN": [("noise", 0, 0.1, 1800, 0.35)],
    "SIDESHOWACCEPT": [("tone", 0, 0.1, 523, 0.5), ("tone", 0.1, 0.16, 784, 0.5)],
    "SIDESHOW_REJECT": [("tone", 0, 0.12, 392, 0.5), ("tone", 0.12, 0.18, 262, 0.5)],
    "SIDESHOW_STARTING_CUE": [("tone", 0, 0.08, 700, 0.45), ("tone", 0.09, 0.08, 900, 0.45)],
    "SIDESHOW_WON": [("tone", 0, 0.1, 659, 0.5), ("tone", 0.1, 0.1, 784, 0.5), ("tone", 0.2, 0.2, 1047, 0.5)],
    "CHIPCOLLECTIONLONG": [("noise", t * 0.07, 0.05, 3000, 0.4) for t in range(8)],
    "SHOWSOUND": [("tone", 0, 0.2, 587, 0.5), ("tone", 0.05, 0.2, 740, 0.35)],
    "JACKPOTSOUND": [("tone", i * 0.09, 0.14, f, 0.5) for i, f in enumerate((523, 659, 784, 1047, 1319))],
    "QUIZ_BUTTON": [("tone", 0, 0.06, 1000, 0.45)],
    "QUIZ_QUES": [("tone", 0, 0.12, 740, 0.45), ("tone", 0.12, 0.12, 988, 0.45)],
    "QUIZ_RESULT": [("tone", i * 0.1, 0.14, f, 0.5) for i, f in enumerate((659, 784, 988))],
    "CONTEXTUAL_DEAL_OPEN": [("tone", 0, 0.1, 784, 0.45), ("tone", 0.08, 0.18, 1175, 0.45)],
    "TARGET_DEAL_OPEN": [("tone", 0, 0.1, 698, 0.45), ("tone", 0.08, 0.18, 1047, 0.45)],
    "APPEARANCE_SOUND": [("tone", 0, 0.18, 880, 0.4)],
    "JACKPOT_ANIMATION": [("tone", i * 0.07, 0.1, 880 + 110 * i, 0.4) for i in range(6)],
    "HS_RAISE": [("tone", 0, 0.08, 523, 0.5), ("tone", 0.08, 0.08, 659, 0.5), ("tone", 0.16, 0.14, 784, 0.5)],
    "HS_UP_BUTTON": [("tone", 0, 0.07, 880, 0.45)],
    "DROP": [("noise", 0, 0.2, 700, 0.45)],
    "CHIPS_OUT_OF_PLAYER": [("noise", t * 0.06, 0.04, 2600, 0.4) for t in range(4)],
    "PLAYER_SIT": [("tone", 0, 0.12, 440, 0.45), ("tone", 0.1, 0.14, 554, 0.45)],
    "CARD_PICK": [("noise", 0, 0.07, 2200, 0.4)],
    "CARD_PICK_FOR_ARRANGEMENT": [("noise", 0, 0.05, 2600, 0.3)],
    "WINNER_SOUND": [("tone", i * 0.11, 0.16, f, 0.5) for i, f in enumerate((523, 659, 784, 1047))],
    "OPPONENT_WINNER": [("tone", i * 0.12, 0.16, f, 0.45) for i, f in enumerate((392, 494, 587))],
    "OTHER_PLAYER_DECLARING": [("tone", 0, 0.14, 622, 0.4), ("tone", 0.16, 0.14, 622, 0.4)],
    "CARD_DEAL": [("noise", 0, 0.06, 2000, 0.4)],
    "AUTO_SORT": [("noise", t * 0.05, 0.04, 2400, 0.3) for t in range(5)],
    "CARD_DROP_IN_GROUP": [("noise", 0, 0.06, 1500, 0.35)],
    "CARD_DISCARDED": [("noise", 0, 0.09, 1700, 0.45)],
    "OPEN_CARD_DISPLAY_ON": [("tone", 0, 0.08, 784, 0.4), ("tone", 0.07, 0.1, 988, 0.4)],
    "OPEN_CARD_DISPLAY_OFF": [("tone", 0, 0.08, 988, 0.4), ("tone", 0.07, 0.1, 784, 0.4)],
    "SEAT_SHUFFLE": [("noise", t * 0.08, 0.06, 1200 + 200 * t, 0.35) for t in range(6)],
    "DEALER_ICON": [("tone", 0, 0.1, 1319, 0.4)],
    "HAND_CARD_FLIP": [("noise", 0, 0.05, 2800, 0.35)],
    "GAME_CARD_FLIP": [("noise", 0, 0.06, 2400, 0.4)],
    "CLOSED_DECK_ANIM": [("noise", t * 0.04, 0.04, 1800, 0.3) for t in range(6)],
    "CARD_SHUFFLE": [("noise", t * 0.05, 0.05, 1600 + 150 * (t % 3), 0.35) for t in range(10)],
    "CHIPS_WIN_OPPONENT": [("noise", t * 0.06, 0.05, 2800, 0.35) for t in range(5)],
    "GAME_TROPHY_WINNER": [("tone", i * 0.12, 0.22, f, 0.5) for i, f in enumerate((523, 659, 784, 1047, 784, 1047))],
    "DEAL_APPEAR": [("tone", 0, 0.1, 659, 0.45), ("tone", 0.1, 0.18, 988, 0.45)],
    "MEGA_BONUS_RED_GLOW_TIMER": [("tone", 0, 0.1, 1100, 0.5)],
    "SliderSound": [("tone", 0, 0.03, 1500, 0.3)],
}


def render(parts, rng):
    length = max(start + dur for _, start, dur, _, _ in parts) + 0.02
    out = [0.0] * int(length * RATE)
    for kind, start, dur, freq, loud in parts:
        first = int(start * RATE)
        count = int(dur * RATE)
        smooth = 0.0
        # A one-pole low-pass whose corner follows the given frequency colours the hiss.
        alpha = min(1.0, 2 * math.pi * freq / RATE) if kind == "noise" else 0.0
        for i in range(count):
            t = i / RATE
            attack = min(1.0, t / 0.004)
            tail = (1 - i / count) ** 2
            if kind == "tone":
                value = math.sin(2 * math.pi * freq * t)
            else:
                smooth += alpha * (rng.uniform(-1, 1) - smooth)
                value = smooth * 2.5
            if first + i < len(out):
                out[first + i] += loud * attack * tail * value
    return out


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * max(-1.0, min(1.0, s))))) for s in samples))


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/xjcommon/sounds")
    folder.mkdir(parents=True, exist_ok=True)
    for name, parts in CLIPS.items():
        path = folder / (name + ".wav")
        if path.exists():
            continue
        write(path, render(parts, random.Random(name)))
        print("wrote", path)


if __name__ == "__main__":
    main()

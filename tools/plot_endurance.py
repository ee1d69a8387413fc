# Draws the endurance run's memory samples as a PNG: committed memory and working set against actions, one panel
# each, with ImageMagick (already needed by the tests). Usage: plot_endurance.py SAMPLES.csv WARM_UP OUT.png
import csv
import math
import subprocess
import sys

WIDTH, PANEL, LEFT, RIGHT, TOP, GAP, BOTTOM = 900, 230, 90, 30, 50, 60, 50


def nice_step(span):
    raw = span / 5
    power = 10 ** math.floor(math.log10(raw))
    return next(m * power for m in (1, 2, 5, 10) if m * power >= raw)


def panel(draw, top, title, xs, ys, x_max, warm_up, colour):
    low, high = min(ys), max(ys)
    # At least 2 MB tall, so that a growth of 1 MB looks like one.
    middle = (low + high) / 2
    half = max((high - low) / 2 * 1.2, 1.0)
    low, high = middle - half, middle + half
    step = nice_step(high - low)
    low, high = math.floor(low / step) * step, math.ceil(high / step) * step

    def at(x, y):
        return (LEFT + (WIDTH - LEFT - RIGHT) * x / x_max, top + PANEL - PANEL * (y - low) / (high - low))

    draw.append(f"fill none stroke #bbbbbb stroke-width 1")
    value = low
    while value <= high + step / 2:
        _, y = at(0, value)
        draw.append(f"line {LEFT},{y:.1f} {WIDTH - RIGHT},{y:.1f}")
        draw.append(f"fill black stroke none text 8,{y + 4:.1f} '{value:.1f} MB' fill none stroke #bbbbbb")
        value += step
    x_step = nice_step(x_max)
    tick = 0
    while tick <= x_max:
        x, _ = at(tick, low)
        draw.append(f"line {x:.1f},{top} {x:.1f},{top + PANEL}")
        draw.append(f"fill black stroke none text {x - 14:.1f},{top + PANEL + 16} '{tick}' fill none stroke #bbbbbb")
        tick += x_step
    if 0 < warm_up < x_max:
        x, _ = at(warm_up, low)
        draw.append(f"stroke #cc8800 stroke-dasharray 6 4 line {x:.1f},{top} {x:.1f},{top + PANEL} stroke-dasharray none")
        draw.append(f"fill #cc8800 stroke none text {x + 4:.1f},{top + 14} 'end of warm-up' fill none")
    points = " ".join(f"{px:.1f},{py:.1f}" for px, py in (at(x, y) for x, y in zip(xs, ys)))
    draw.append(f"stroke {colour} stroke-width 2 fill none polyline {points} stroke-width 1")
    draw.append(f"fill black stroke none text {LEFT},{top - 8} '{title}'")
    draw.append(f"fill none stroke black rectangle {LEFT},{top} {WIDTH - RIGHT},{top + PANEL}")


def main():
    samples, warm_up, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(samples, newline="") as file:
        rows = list(csv.DictReader(file))
    if len(rows) < 2:
        sys.exit(f"{samples}: fewer than two samples")
    xs = [int(row["actions"]) for row in rows]
    committed = [int(row["committed_bytes"]) / 2**20 for row in rows]
    working = [int(row["working_set_bytes"]) / 2**20 for row in rows]
    x_max = max(xs[-1], 1)
    draw = []
    panel(draw, TOP, "Committed memory (PagefileUsage)", xs, committed, x_max, warm_up, "#c0392b")
    panel(draw, TOP + PANEL + GAP, "Working set (WorkingSetSize)", xs, working, x_max, warm_up, "#2471a3")
    height = TOP + 2 * PANEL + GAP + BOTTOM
    draw.append(f"fill black stroke none text {WIDTH // 2 - 30},{height - 12} 'actions'")
    draw.append(f"text {LEFT},22 'Wordmere under Wine: memory against actions of the endurance run'")
    subprocess.run(["convert", "-size", f"{WIDTH}x{height}", "xc:white", "-font", "DejaVu-Sans", "-pointsize", "12",
                    "-draw", " ".join(draw), out], check=True)


main()

"""The README's demo road, step by step, for walk.py.

Each step acts as a player would (a click at a place of the window, a key, a
typed line), waits for the screen to answer and keeps a screenshot. Places are
window coordinates of the demo's 800 x 600 layout, or figures found on the
screen by their colours.
"""
import os
import time

from walk import ANN, CLOSE_RED, HERB, LAMP, MONSTER, NPC, PLAYER, TILE_H, TILE_W, log


def greenish(p):
    return p[1] > p[0] + 40 and p[1] > p[2] + 20


def demo_setting(w, key):
    """A setting of the demo servers (demo/server.ini, section [Demo])."""
    with open(os.path.join(w.top, "demo", "server.ini"), encoding="gbk", errors="replace") as f:
        for line in f:
            name, _, value = line.strip().partition("=")
            if name == key:
                return value
    raise ValueError("demo/server.ini has no " + key)


def log_in(w, name, required):
    # The login screen once its logo has played: the green login button.
    w.wait_for("the login screen's 登录 button", lambda: greenish(w.pixel(470, 82)), 120, required=required)
    w.settle((215, 40, 360, 300), timeout=8)
    w.shot(name)
    w.type(demo_setting(w, "Account"))
    w.key("Return")
    w.type(demo_setting(w, "Password"))
    w.settle((215, 40, 360, 300), timeout=3)
    w.shot(name + "-typed")
    w.act("Enter logs in", lambda: w.key("Return"), box=(215, 40, 360, 460), least=2000)


def login(w):
    log_in(w, "login", required=True)


def groups(w):
    w.wait_for("the group 晨曦", lambda: w.pixel(340, 185)[2] > 120, 30, required=True)
    w.shot("groups")
    w.act("a click on 晨曦", lambda: w.click(384, 185), box=(250, 80, 300, 400), least=2000)


def characters(w):
    w.wait_for("the enter button", lambda: greenish(w.pixel(450, 262)), 60, required=True)
    w.settle((240, 90, 320, 270), timeout=8)
    w.shot("characters")
    w.act("a click on 进入游戏", lambda: w.click(488, 270), box=(240, 90, 320, 270), least=2000)


def greeting(w):
    w.wait_for("the greeting's OK", lambda: greenish(w.pixel(372, 460)), 60, required=True)
    w.settle((200, 90, 400, 420), timeout=5)
    w.shot("greeting")
    # Its OK is usable a second after it shows: clicked until the notice goes.
    w.wait_for("the greeting closed by its OK",
               lambda: (w.click(394, 466), time.sleep(0.7), not greenish(w.pixel(372, 460)))[-1], 20)
    w.wait_for("the player in the town", lambda: w.blobs(PLAYER, w.world_box()), 30, required=True)
    w.settle(w.world_box(), timeout=3, most=2000)
    w.shot("world-guide")


def guide(w):
    # The newcomer's guide holds the world until 包裹 and then 人物 are clicked.
    w.act("包裹 opens the bag", lambda: w.click(*w.panel("包裹")), box=(0, 0, 400, 470), least=2000)
    w.shot("guide-bag")
    w.act("人物 opens the equipment", lambda: w.click(*w.panel("人物")), box=(0, 0, 400, 470), least=2000)
    w.shot("guide-equipment")
    w.act("Esc closes the equipment", lambda: w.key("Escape"), box=(0, 0, 400, 470), least=2000)
    w.shot("world")


def inside(box, x, y):
    return box[0] <= x < box[0] + box[2] and box[1] <= y < box[1] + box[3]


def walk_leg(w, dx, dy):
    """A click on the tile (dx, dy) from the player walks there; a tile where
    a figure stands (a click on it would talk to an NPC or strike a monster)
    gives way to a free tile beside it. Waits until the world settles."""
    figures = [b[:2] for colour in (NPC, ANN, MONSTER) for b in w.blobs(colour, w.world_box())]
    # A figure's middle stands 30 pixels above its tile's middle.
    taken = lambda t: any(abs(f[0] - t[0]) < TILE_W * 2 // 3 and abs(f[1] + 30 - t[1]) < TILE_H for f in figures)
    px, py = w.player()
    for ex, ey in ((0, 0), (0, -1), (0, 1), (-1, 0), (1, 0)):
        at = (px + (dx + ex) * TILE_W, py + 30 + (dy + ey) * TILE_H)
        if not taken(at):
            break
    w.click(*at)
    w.settle(w.world_box(), timeout=6, most=3000)


ANN_HOVERED = (255, 149, 223)


def find_ann(w):
    # Ann stands where she is put, a few tiles west of the start, while the
    # earlier steps take the player elsewhere: she may be under the chat box or
    # the panel. She is looked for in the whole window and, if she is not in
    # the world's part, the player walks towards her, a few tiles a leg.
    for leg in range(6):
        # Under the pointer she is drawn lighter.
        found = w.blobs(ANN) + w.blobs(ANN_HOVERED)
        if not found:
            break
        # The HUD's pink buttons share her colour: she is the pink in the world's part.
        seen = [b for b in found if inside(w.world_box(), b[0], b[1])]
        if seen:
            return seen[0][:2]
        ax, ay = found[0][:2]
        px, py = w.player()
        dx = max(-3, min(3, round((ax - px) / TILE_W)))
        dy = max(-3, min(3, round((ay - py) / TILE_H)))
        if not dx and not dy:
            break
        w.click(*w.tile(dx, dy))
        w.settle(w.world_box(), timeout=5, most=3000)
    w.fail("Ann is not on the screen")
    return None


# A pop-up menu's entries: their ground, the hovered one's, and their edges.
MENU_COLOURS = ((51, 68, 119), (68, 85, 136), (136, 136, 170), (119, 119, 153), (136, 153, 187), (187, 187, 204))


def menu_rows(w, x, y, height=160):
    """The middles of the entries of a pop-up menu standing in the column x
    below y, from the top: the stretches between the menu's dark lines that
    are mostly of the entries' colours (an entry's caption breaks them)."""
    column = w.grab((x, y, 1, height))[2]
    pixels = [tuple(column[i:i + 3]) for i in range(0, len(column) - 2, 3)]
    near = lambda p, c: all(abs(p[k] - c[k]) <= 4 for k in range(3))
    rows, start, count = [], 0, 0
    for i, p in enumerate(pixels + [(17, 17, 17)]):
        if near(p, (17, 17, 17)):
            if count >= 5:
                rows.append(y + (start + i) // 2)
            start, count = i + 1, 0
        elif any(near(p, c) for c in MENU_COLOURS):
            count += 1
    return rows


def ann_menu(w):
    at = find_ann(w)
    if not at:
        return
    if not w.act("Shift + right click on Ann", lambda: w.click(*at, button=3, mods=("shift",)), least=300):
        return
    w.shot("ann-menu")
    # The menu opens at the pointer: 加入队伍, 交易, 加入黑名单.
    rows = menu_rows(w, at[0] + 24, at[1] - 10)
    if len(rows) < 2:
        w.fail("Ann's menu: its entries are not found below the pointer")
        w.act("Esc closes Ann's menu", lambda: w.key("Escape"), least=300)
        return
    trade(w, (at[0] + 40, rows[1]))


def trade(w, entry):
    """交易 in Ann's menu asks her to trade: the trade window opens with the
    bag, the bag at the window's top left with the hot items' panel beside it,
    the trade right of them, below the mini map; the trade's × ends the trade
    and the bag's × puts the bag away."""
    away = w.tile(2, -3)  # off Ann's figure, which the pointer draws lighter
    if not w.act("交易 opens the trade window and the bag", lambda: w.click(*entry), least=5000):
        return
    w.move(*away)
    w.settle(timeout=3)
    w.shot("ann-trade-bag")
    # The trade (360 x 280) stands at the window's right edge: its × is the
    # one in its top strip, right of the hot items' panel.
    trade_box = (w.w - 360, 90, 360, 300)
    close = red_squares(w, (trade_box[0], trade_box[1], trade_box[2], 130))
    if not close:
        w.fail("the trade window shows no ×")
        w.key("Escape")
        return
    if not w.act("the trade's × ends the trade", lambda: w.click(*close[-1]), box=trade_box, least=5000):
        return
    w.move(*away)
    w.settle(timeout=3)
    w.shot("ann-trade-closed")
    bag_close = red_squares(w, (0, 0, 400, 60))
    if not bag_close:
        w.fail("the bag shows no ×")
        return
    w.act("the bag's × puts the bag away", lambda: w.click(*bag_close[-1]), box=(0, 0, 440, 500), least=5000)


def red_squares(w, box=None):
    """The middles of the windows' × buttons in the box, from the left."""
    x0, y0, _, _ = box = box or (0, 0, w.w, w.h)
    return [(x0 + x, y0 + y) for x, y in close_buttons(w.grab(box))]


# A × button: a square of its red, this many pixels a side, the white × on it.
CLOSE_SIDES = range(10, 17)


def colour_mask(grab, colour, slack=6):
    """One byte a pixel of the grab, 1 where it is of the colour (each channel
    within the slack), 0 elsewhere."""
    data = grab[2]
    mask = -1
    for k in range(3):
        table = bytes(1 if abs(v - colour[k]) <= slack else 0 for v in range(256))
        mask &= int.from_bytes(data[k::3].translate(table), "big")
    return mask.to_bytes(len(data) // 3, "big")


def close_buttons(grab):
    """The middles of the × buttons a grab shows, from the top: squares of
    the ×'s red of a button's size, each with a light × inside and edged by
    other colours all round. A bigger patch of that red (a machine's
    stripes, a sheet) or a red square without the × is none."""
    width, height, data = grab
    red = colour_mask(grab, CLOSE_RED)
    is_red = lambda x, y: 0 <= x < width and 0 <= y < height and red[y * width + x] == 1
    light = lambda x, y: sum(data[3 * (y * width + x):3 * (y * width + x) + 3]) > 600
    found = []
    at = red.find(1)
    while at >= 0:
        y, x = divmod(at, width)
        at = red.find(1, at + 1)
        # The square's top left corner: red with no red left of it or above.
        if is_red(x - 1, y) or is_red(x, y - 1):
            continue
        side = down = 0
        while is_red(x + side, y):
            side += 1
        while is_red(x, y + down):
            down += 1
        if side not in CLOSE_SIDES or abs(down - side) > 2:
            continue
        edge = [(x + i, y + down - 1) for i in range(side)] + [(x + side - 1, y + j) for j in range(down)]
        ring = [(x + i, y - 1) for i in range(-1, side + 1)] + [(x + i, y + down) for i in range(-1, side + 1)] + \
               [(x - 1, y + j) for j in range(down)] + [(x + side, y + j) for j in range(down)]
        inside = [(x + i, y + j) for j in range(1, down - 1) for i in range(1, side - 1)]
        marks = sum(1 for p in inside if light(*p))
        if all(is_red(*p) for p in edge) and not any(is_red(*p) for p in ring) and \
                5 <= marks <= len(inside) // 3 and all(is_red(*p) or light(*p) for p in inside):
            found.append((x + (side - 1) // 2, y + (down - 1) // 2))
    return found


def ann_look(w):
    at = find_ann(w)
    if not at:
        return
    w.act("Ctrl + right click on Ann", lambda: w.click(*at, button=3, mods=("ctrl",)), box=(0, 0, 330, 420),
          least=2000)
    w.shot("ann-look")
    w.act("衣柜 shows her wardrobe", lambda: w.click(60, 182), box=(0, 0, 330, 420), least=500)
    w.shot("ann-wardrobe")
    # The first Esc closes the wardrobe, the second her look.
    w.act("Esc closes her wardrobe", lambda: w.key("Escape"), least=300, tries=1)
    if not w.act("Esc closes Ann's look", lambda: w.key("Escape"), box=(0, 0, 330, 420), least=2000, tries=1):
        w.act("its x closes Ann's look", lambda: w.click(297, 9), box=(0, 0, 330, 420), least=2000)
    w.shot("ann-look-closed")


HOUSE_WINDOW_X = 290  # the HUD's feature buttons' left edge 480 - the house window's 190


def house(w):
    # The door is the tile a step left of the start; the tile below the
    # player's place in the house leads back.
    w.act("the door tile enters the house", lambda: w.click(*w.tile(-1, 0)), least=20000, timeout=15)
    w.settle(timeout=5, most=3000)
    w.shot("house")
    # The floor lamp, a pole the colour of brass: a click asks to switch it, the answer lights it.
    lamps = w.blobs(LAMP, (0, 0, w.w, w.h - 120), step=2)
    if lamps:
        lx, ly = lamps[0][:2]
        w.act("a click on the lamp lights it", lambda: w.click(lx, ly), box=(lx - 60, ly - 60, 120, 120), least=50)
        w.shot("house-lamp")
    else:
        w.fail("no lamp in the house")
    # The house window's column of five tabs at its left edge: details, repair,
    # furnishing, power, settings. The window docks at the top, left of the
    # HUD's feature buttons.
    hx = HOUSE_WINDOW_X
    w.act("the second tab opens the repair page", lambda: w.click(hx + 14, 103), box=(hx - 100, 0, 400, 560),
          least=2000)
    w.shot("house-repair")
    w.act("全部修理 repairs the house's pieces", lambda: w.click(hx + 96, 518), box=(hx, 0, 190, 560), least=30)
    w.shot("house-repaired")
    w.act("the fourth tab opens the power page", lambda: w.click(hx + 14, 241), box=(hx - 100, 0, 400, 560),
          least=2000)
    w.shot("house-power")
    # Docked there the window stands over the player: its × puts it away.
    close = red_squares(w, (hx, 0, 190, 40))
    if close:
        w.act("the house window's × puts it away", lambda: w.click(*close[0]), box=(hx, 0, 190, 560), least=2000)
    else:
        w.fail("the house window shows no ×")
    w.act("the tile below leads back to the town", lambda: w.click(*w.tile(0, 1)), least=20000, timeout=15)
    w.settle(timeout=5, most=3000)
    w.shot("house-left")
    if not w.blobs(NPC, w.world_box()) and not w.blobs(ANN, w.world_box()):
        w.fail("the town shows neither NPCs nor Ann after the house")


def walk_east(w):
    target = w.tile(3, 0)
    w.act("a click three tiles east walks there", lambda: w.click(*target), box=w.minimap_tile_box(), least=10)
    w.settle(w.world_box(), timeout=4, most=3000)
    w.shot("walked")
    # Back to the start: the steps after this one find their places from it.
    back = w.tile(-3, 0)
    w.act("a click three tiles west walks back", lambda: w.click(*back), box=w.minimap_tile_box(), least=10)
    # The pointer leaves Ann's tile (the figure under it is drawn lighter).
    w.move(*w.tile(2, -3))
    w.settle(w.world_box(), timeout=4, most=3000)
    w.shot("walked-back")


def chat(w):
    w.key("Return")
    w.type("hello")
    w.act("Enter sends the line and its echo shows", lambda: w.key("Return"), box=(0, 490, 410, 40), least=30)
    w.shot("chat-echo")
    # The list stands on the chat line, so it is looked for there, not watched
    # for any change of the window (figures wander meanwhile).
    w.key("Return")
    w.type("/")
    opened = w.wait_for("/ opens the partner list", w.partner_list, 5)
    w.shot("chat-partners")
    if opened:
        w.key("BackSpace", "Escape")
        w.wait_for("BackSpace and Esc close the list", lambda: not w.partner_list(), 5)
    w.shot("chat-closed")
    faces(w)


FACE_BUTTON = (85, 119, 170)


def face_button(w):
    """The face button right of the chat line: the run of its blue on the
    line's middle row, found from the line's right end."""
    line = w.chat_line()
    if not line:
        return None
    x0, y = line[0] + line[2], line[1] + line[3] // 2
    row = w.grab((x0, y, 48, 1))[2]
    blue = [i for i in range(len(row) // 3) if all(abs(row[3 * i + k] - FACE_BUTTON[k]) <= 6 for k in range(3))]
    return (x0 + (blue[0] + blue[-1]) // 2, y) if blue else None


def faces(w):
    """The face button opens the picker on its faces page; "1" typed into the
    chat line is then face 2, which Enter sends (its echo shows in the chat box);
    the button again closes the picker."""
    button = face_button(w)
    if not button:
        w.fail("the face button beside the chat line is not found")
        return
    if not w.act("the face button opens the picker", lambda: w.click(*button), least=2000):
        return
    w.shot("face-picker")
    line = w.chat_line()
    w.click(line[0] + line[2] // 2, line[1] + line[3] // 2)
    w.type("1")
    w.act("Enter sends face 2 and its echo shows", lambda: w.key("Return"), box=(0, 490, 410, 40), least=30)
    w.shot("face-sent")
    w.act("the face button closes the picker", lambda: w.click(*button), least=2000)
    w.shot("face-picker-closed")


def ring_change(before, now):
    """How many pixels differ between two grabs of the band round the
    player's feet, left and right of the figure (whose own pose changes
    with a cast): where a cast's ring shows."""
    width = before[0]
    figure = range(width // 2 - 24, width // 2 + 24)
    a, b = before[2], now[2]
    if len(a) != len(b):
        return width * before[1]
    return sum(1 for i in range(0, len(a) - 2, 3) if (i // 3) % width not in figure and a[i:i + 3] != b[i:i + 3])


def skills(w):
    # A click on the player's own tile gives the world the keys.
    w.click(*w.tile(0, 0))
    w.move(*w.tile(1, 1))
    # A key's cast widens its ring round the player's feet; the next key
    # waits until the ring is gone, and a key the cast's cool-down refused is
    # pressed again.
    px, py = w.player()
    band = (px - 90, py + 5, 180, 50)
    for key in ("F1", "F2", "F3", "F4", "F5", "F6", "F7"):
        w.settle(band, timeout=6)
        for attempt in range(3):
            before = w.grab(band)
            w.key(key)
            if key in ("F1", "F7"):
                # The ring shows for a moment: the shot is the screen where it is widest.
                shown = shoot_best(w, "skill-" + key.lower(),
                                   lambda frame: ring_change(before, w.crop(frame, band)), 60, 4)
            else:
                shown = w.wait_for_quietly(lambda: ring_change(before, w.grab(band)) >= 60, 4)
            if shown:
                break
        else:
            w.fail("%s showed no ring round the player" % key)
    w.settle(band, timeout=6)
    w.act("技能 opens the skill window", lambda: w.click(*w.panel("技能")), least=2000)
    w.shot("skill-window")
    w.act("技能 closes the skill window", lambda: w.click(*w.panel("技能")), least=2000)


def details_close(w):
    """The × of the house's 详细信息 window at the window's top right (its red
    square), or None when the window is not open."""
    found = red_squares(w, (w.w - 200, 0, 200, 40))
    return found[0] if found else None


def house_notice(w):
    # 小屋 shows the house's notice while the house has not been entered; once
    # the player has been in it (step 8 comes first), its 详细信息 window.
    w.act("小屋 shows the house's notice or its details", lambda: w.click(*w.panel("小屋")), least=2000)
    w.shot("house-notice")
    close = details_close(w)
    if close:
        # A player closes it: left open, it covers the right of the world.
        w.act("its × closes the house's details", lambda: w.click(*close), box=(w.w - 200, 0, 200, w.h - 80),
              least=2000)
    else:
        w.act("its OK closes the house's notice", lambda: w.click(399, 398), box=(210, 180, 380, 240), least=2000)


def settings(w):
    for time_ in ("first", "again"):
        w.act("设置 opens the system menu", lambda: w.click(*w.panel("设置")), least=2000)
        w.shot("system-menu")
        w.act("系统设置 opens the settings", lambda: w.click(400, 240), least=2000)
        w.shot("settings-" + time_)
        w.act("返回游戏 closes both", lambda: w.click(400, 286), least=2000)
        w.shot("settings-closed")


def talk_to(w, what, near, box, name, where=lambda npc, px, py: True, find_in=None):
    """Clicks the NPC nearest to the place `near` (a function of the player's
    place) until its words open in the box; NPCs wander, so it is found anew
    for each try."""
    for attempt in range(8):
        px, py = w.player()
        npcs = [b for b in w.blobs(NPC, find_in or w.world_box()) if where(b, px, py)]
        tx, ty = near(px, py)
        if not npcs and attempt < 3:
            # Under a window (the party window stands over the world's upper
            # left): a few tiles towards where it should stand bring it out.
            dx = max(-2, min(2, round((tx - px) / TILE_W)))
            dy = max(-2, min(2, round((ty - py) / TILE_H)))
            w.click(*w.tile(dx, dy))
            w.settle(w.world_box(), timeout=5, most=3000)
            continue
        if not npcs:
            w.fail("%s: not on the screen (or under a window)" % what)
            return False
        nx, ny = min(npcs, key=lambda b: abs(b[0] - tx) + abs(b[1] - ty))[:2]
        w.click(nx, ny)
        # The words' window itself, not any change of the box: a click that
        # found the ground walks the player, and the world scrolls under it.
        if w.wait_for_quietly(lambda: words_open(w, box), timeout=3):
            w.settle(box)
            w.shot(name)
            return True
    w.fail("%s: its words did not open" % what)
    return False


NPC_WORDS = (0, 0, 480, 190)
# The words' window: its dark blue ground (an opaque sheet, darker toward its
# foot) fills most of the box.
WORDS_BLUE = ((0, 45), (25, 62), (60, 110))


def words_open(w, box):
    """Whether an NPC's words window (or a dialogue of its dark blue) covers
    the box: half its pixels, every other one counted, are of its ground."""
    width, height, data = w.grab(box)
    hits = 0
    for i in range(0, len(data) - 2, 6):
        if all(low <= data[i + k] <= high for k, (low, high) in enumerate(WORDS_BLUE)):
            hits += 1
    return hits * 2 >= width * height // 3


def village_head(w):
    # South-west of the start; a click walks up to it, the next ones talk.
    if not talk_to(w, "the village head", lambda x, y: (x - 64, y + 96), NPC_WORDS, "village-head"):
        return
    w.act("打听消息 turns the page", lambda: w.click(220, 98), box=NPC_WORDS, least=200)
    w.shot("village-head-more")
    story(w)


# The story's guide, standing in the middle while she opens it, and its
# pictures (560 x 300 at the window's middle): a part inside each.
STORY_GUIDE = (320, 150, 120, 250)
STORY_PICTURE = (220, 170, 500, 250)
STORY_PICTURES = 6


def story(w):
    """听村长介绍奥维世界 plays the story: its opening (the guide and her
    words), then its six pictures, each turning like a page into the next.
    Each is shot once it stands still; a right click on the last skips the
    rest."""
    if not w.act("听村长介绍奥维世界 opens the story", lambda: w.click(250, 82), box=STORY_GUIDE, least=3000):
        return
    # She fades in for two seconds (the act waits until she stands still)
    # and speaks for four more.
    w.shot("story-opening")
    last = w.grab(STORY_PICTURE)
    for page in range(1, STORY_PICTURES + 1):
        # The guide steps aside and the first picture fades in; a later one
        # comes with the page turning over the one before. The longest
        # stays 16 seconds.
        if not w.wait_change(last, STORY_PICTURE, least=20000, timeout=30):
            w.fail("the story's picture %d did not come" % page)
            break
        w.settle(STORY_PICTURE, timeout=8, most=300)
        w.shot("story-%d" % page)
        last = w.grab(STORY_PICTURE)
    w.act("a right click skips the story", lambda: w.click(400, 300, button=3), least=20000)
    w.shot("story-skipped")


LINK = (221, 170, 0)  # the golden text of an NPC's links


def links(w, y, x0=150, width=330):
    """The middles of the links on the words' line through y, from the left:
    runs of the links' gold with gaps of at most a character's width."""
    band = w.grab((x0, y - 6, width, 13))
    width_, height, data = band
    columns = [x for x in range(width_) if any(
        all(abs(data[3 * (r * width_ + x) + k] - LINK[k]) <= 8 for k in range(3)) for r in range(height))]
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= 12:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return [(x0 + (a + b) // 2, y) for a, b in runs if b - a >= 20]


QUIZ_PICTURE = (0, 0, 255)  # the demo picture quiz's three blue squares (on its diagonal)
OK_GREEN = (68, 153, 68)  # a box's or a quiz's green 确定


def close_quiz(w, before, name):
    """Its × (the red square that came with it); a box asking whether to
    leave is answered by its green 确定; Esc when there is no ×."""
    new = [b for b in red_squares(w) if b not in before]
    if new:
        oks = [b[:2] for b in w.blobs(OK_GREEN, step=2)]
        w.act("its × closes it or asks", lambda: w.click(*new[0]), least=500, tries=1)
        asked = [b[:2] for b in w.blobs(OK_GREEN, step=2) if b[:2] not in oks]
        if asked:
            w.shot(name + "-leave-asked")
            w.act("the box's 确定 leaves it", lambda: w.click(*asked[0]), least=2000)
    else:
        w.act("Esc closes it", lambda: w.key("Escape"), least=2000)
    w.shot(name + "-closed")


def quizzes(w):
    """The village head's second page: 看图识物 opens the picture quiz (three
    squares marked and its 确定 sends them), 万人答题 the mass quiz (a
    count-down, then its question). Each is shown and closed."""
    for name, index in (("picture-quiz", 0), ("mass-quiz", 1)):
        if not talk_to(w, "the village head", lambda x, y: (x - 64, y + 96), NPC_WORDS, "quiz-village-head"):
            return
        first = links(w, 98)
        if not first or not w.act("打听消息 turns the page", lambda: w.click(*first[0]), box=NPC_WORDS, least=200):
            w.fail("打听消息 is not found on the village head's first page")
            return
        w.shot(name + "-village-head-more")
        found = links(w, 98)
        if len(found) < 3:
            w.fail("the second page's quiz links are not found")
            return
        before = red_squares(w)
        oks = [b[:2] for b in w.blobs(OK_GREEN, step=2)]
        if not w.act("%s opens" % ("看图识物", "万人答题")[index], lambda: w.click(*found[index]), least=5000):
            continue
        if index == 1:
            # The count-down, then the question.
            w.settle(timeout=12, most=200)
        w.move(w.w - 150, w.h - 150)
        w.settle(timeout=3)
        w.shot(name)
        picture = w.blobs(QUIZ_PICTURE, step=2, wide=True)
        ok = [b[:2] for b in w.blobs(OK_GREEN, step=2) if b[:2] not in oks]
        if index == 0 and picture and ok:
            px, py, _, pw, ph = picture[0]
            for n, (fx, fy) in enumerate(((-1, -1), (0, 0), (1, 1)), 1):
                x, y = px + fx * pw // 3, py + fy * ph // 3
                # Once: a second click would take the mark away.
                w.act("a click marks square %d" % n, lambda: w.click(x, y), box=(x - 20, y - 20, 40, 40), least=30,
                      tries=1, timeout=3)
            w.shot(name + "-marked")
            w.act("its 确定 sends the three squares", lambda: w.click(*ok[0]), least=200)
            w.shot(name + "-sent")
        close_quiz(w, before, name)


def envoy(w):
    # North-west of the start: the naming dialogue of a new guild.
    if talk_to(w, "the guild envoy", lambda x, y: (x - 192, y - 96), NPC_WORDS, "envoy",
               where=lambda npc, px, py: npc[1] < py - 16):
        # The naming dialogue's 取消, then the words' x.
        # The dialogue (320 x 200) stands centred, its 取消 at (230, 145) in it.
        w.act("取消 closes the naming dialogue", lambda: w.click(501, 356), box=(240, 135, 310, 320), least=2000)
        if not w.act("Esc closes the envoy's words", lambda: w.key("Escape"), box=NPC_WORDS, least=2000, tries=1):
            w.act("the x closes the envoy's words", lambda: w.click(458, 38), box=NPC_WORDS, least=2000)
        w.shot("envoy-closed")


def open_view(w):
    """The part of the world a player sees clear of every window: right of
    the party window, above the chat box (with a tile to spare, where a
    figure's tile and what lies on it show), left of the HUD's column."""
    return (170, 110, w.w - 170 - 160, w.h - 110 - 280)


def herbs(w, box=None):
    """The herbs on the ground: blobs of the herb's blue that two grabs half a
    second apart both show at one place (a strike's flash of that blue passes)."""
    first = w.blobs(HERB, box or w.world_box(), step=1)
    if not first:
        return []
    time.sleep(0.5)
    return [b for b in w.blobs(HERB, box or w.world_box(), step=1)
            if any(abs(b[0] - a[0]) <= 8 and abs(b[1] - a[1]) <= 8 for a in first)]


MINI_MAP_MONSTER = (255, 0, 0)


def towards_monster(w):
    """A leg of at most four tiles towards the monster the mini map shows
    nearest the player (its middle; about three pixels a tile), or west
    (with none on it the player stands east of the field, at the map's edge)."""
    cx, cy = w.w - 59, 63
    marks = w.blobs(MINI_MAP_MONSTER, (w.w - 114, 8, 110, 108), step=1, slack=10)
    if not marks:
        return -4, 0
    mx, my = min(marks, key=lambda m: abs(m[0] - cx) + abs(m[1] - cy))[:2]
    clamp = lambda v: max(-4, min(4, round(v / 3.3)))
    dx, dy = clamp(mx - cx), clamp(my - cy)
    return (dx, dy) if (dx, dy) != (0, 0) else (1, 0)


def monsters(w):
    """The monsters in the world's part: standing ones (taller than wide) and
    fallen ones (lying: wider than tall), each (x, y)."""
    found = w.blobs(MONSTER, w.world_box(), step=2, wide=True)
    standing = [b[:2] for b in found if b[4] > b[3]]
    lying = [b[:2] for b in found if b[3] > b[4]]
    return standing, lying


def digits_box(w):
    """The open view and above it, where a hit's digits rise over a struck monster."""
    view = open_view(w)
    return view[0], 0, view[2], view[1] + view[3]


def digit_pixels(grab):
    """How many pixels of a hit's digits (gold: red full, green a little
    less, no blue; every other one of every other row counted) a grab shows."""
    width, height, data = grab
    count = 0
    for y in range(0, height, 2):
        start = y * width * 3
        for i in range(start, start + width * 3, 6):
            if data[i] >= 0xF0 and 0xC8 <= data[i + 1] <= 0xE8 and data[i + 2] <= 0x40:
                count += 1
    return count


def shoot_best(w, name, score, least, timeout):
    """Waits for something that shows for a moment (a score of a grab of the
    whole screen of at least `least`) and keeps, as the screenshot, the grab
    that scores highest, looking as often as the screen can be read, until
    it has gone. False when it never came."""
    deadline = time.monotonic() + timeout
    best, most = None, 0
    while time.monotonic() < deadline:
        frame = w.grab_screen()
        count = score(frame)
        if count > most:
            best, most = frame, count
        elif most >= least > count:
            break
    if most < least:
        return False
    w.keep(name, best)
    return True


def fight(w):
    # A monster in open view (not under the chat box or a window, where its
    # herb would lie hidden) is struck until it falls (three hits): a click
    # walks up to it and strikes. The player walks towards the monsters
    # until one stands in open view. The fallen monster lies on its tile
    # while every figure takes a step, then the server takes it away and its
    # herb shows; a click on the herb picks it up.
    view = open_view(w)
    target = None
    fallen = None
    hits = 0  # strikes on the target so far; the third kills
    close = lambda a, b: abs(a[0] - b[0]) <= 96 and abs(a[1] - b[1]) <= 64
    for strike in range(14):
        w.move(*w.tile(-3, -3))  # the figure under the pointer is drawn lighter
        w.settle(w.world_box(), timeout=3, most=1500)
        standing, lying = monsters(w)
        if target:
            # Fallen: lying where it stood or beside the player (the view scrolls as
            # the player walks up to it), or, after three strikes, standing there no
            # more (the player's figure may cover part of it).
            me = w.blobs(PLAYER, w.world_box())
            near = [m for m in lying if close(m, target) or (me and close(m, me[0][:2]))]
            if near or (hits >= 3 and not any(close(m, target) for m in standing)):
                fallen = near[0] if near else target
                break
        seen = [m for m in standing if inside(view, *m)]
        if not seen:
            # None in open view: a leg towards the nearest one on the screen or the mini map.
            px, py = w.player()
            if standing:
                mx, my = min(standing, key=lambda m: abs(m[0] - px) + abs(m[1] - py))
                leg = (max(-3, min(3, round((mx - px) / TILE_W))), max(-3, min(3, round((my - py) / TILE_H))))
            else:
                leg = towards_monster(w)
            walk_leg(w, *leg)
            target, hits = None, 0
            continue
        aim = target or w.player()
        chosen = min(seen, key=lambda m: abs(m[0] - aim[0]) + abs(m[1] - aim[1]))
        hits = hits + 1 if target and close(chosen, target) else 1
        target = chosen
        w.click(*target)
        # The click walks the player up to the monster, which it strikes on
        # until it falls; each hit of the server shows as its digits thrown
        # up over the monster. The strikes have played once none show.
        # Thrown up, they fade within a second or two and pass under the HUD
        # on their way: the shot is the screen that shows most of them.
        digits = lambda frame: digit_pixels(w.crop(frame, digits_box(w)))
        if shoot_best(w, "fight-hit-%d" % (strike + 1), digits, 4, 8):
            w.wait_for_quietly(lambda: not digit_pixels(w.grab(digits_box(w))), 10)
        else:
            log("  no hit digits within 8 s of strike %d (the click may have walked only)" % (strike + 1))
    if not fallen:
        w.shot("fight-end")
        w.fail("no monster fell in open view")
        return
    # It lies on its tile while every figure takes a step.
    w.shot("fight-fallen")
    # With the character's pick-up settings the server sends after the entry
    # (by default "pick up what lies near") the client asks for a herb that
    # fell beside the player at once: it goes into the bag and never shows on
    # the ground. A herb farther off shows on its tile once the server has
    # taken the monster away, and a click picks it up. The bag shows it.
    fx, fy = fallen
    near = (max(0, fx - 70), max(0, fy - 50), 140, 110)
    if w.wait_for_quietly(lambda: herbs(w, near), 20):
        w.shot("fight-herb")
        hx, hy = herbs(w, near)[0][:2]
        # The click walks the player up to it and picks it up: no herb is left
        # on the ground (the view scrolls meanwhile).
        w.click(hx, hy)
        w.move(*w.tile(-3, -3))
        if w.wait_for("a click on the herb picks it up", lambda: not herbs(w), 15):
            w.settle(w.world_box(), timeout=4, most=1500)
            w.shot("herb-picked")
    else:
        log("  no herb on the ground: picked up by the client beside the player (see the bag)")
    w.act("F10 opens the bag", lambda: w.key("F10"), least=2000)
    w.shot("bag-herb")
    w.act("F10 closes the bag", lambda: w.key("F10"), least=2000)


# The lower right of the window, where the activity bulletins stand.
BULLETIN_BOX = (350, 380, 450, 170)
# What shows each kind of bulletin there, fully faded in: (kind, colour, how
# many pixels of it): the scrolling words' magenta, the treasure map's sand,
# the animation's night sky.
BULLETIN_KINDS = (("words", (136, 0, 136), 60), ("picture", (187, 153, 85), 3000), ("animation", (40, 37, 73), 2000))


def bulletin_shown(w):
    """The kind of the bulletin standing at the lower right, or None."""
    width, height, data = w.grab(BULLETIN_BOX)
    for kind, colour, least in BULLETIN_KINDS:
        count = 0
        for i in range(0, len(data) - 2, 6):
            if all(abs(data[i + k] - colour[k]) <= 8 for k in range(3)):
                count += 1
        if count * 2 >= least:
            return kind
    return None


def bulletins(w):
    """The demo game server's three bulletins after the entry, one after
    another: each is shot while it stands; the × of one that shows it whole
    (one partly under another window is not taken for one) closes it and
    brings the next."""
    kinds = [kind for kind, _, _ in BULLETIN_KINDS]
    seen = []
    while True:
        # The words stay half a minute, the others five seconds.
        if not w.wait_for_quietly(lambda: bulletin_shown(w) not in seen + [None], 40):
            w.fail("after the bulletins %s no other came" % (seen or "of the entry"))
            return
        kind = bulletin_shown(w)
        if kind is None or kind in seen:
            continue  # changed between the two looks
        missed = [k for k in kinds[:kinds.index(kind)] if k not in seen]
        if missed:
            log("  the bulletins %s had gone before this step" % missed)
        seen += missed + [kind]
        w.shot("bulletin-" + kind)
        if kind == kinds[-1]:
            break
        close = red_squares(w, BULLETIN_BOX)
        if close:
            # Not `act`: its wait for the screen to settle would take most of
            # the next one's five seconds (an animation never settles).
            w.click(*close[0])
            w.wait_for("the %s bulletin closed by its ×" % kind, lambda: bulletin_shown(w) != kind, 4)


def hud(caption, name):
    def play(w):
        w.act("the HUD's %s" % caption, lambda: w.click(*w.hud(caption)), least=2000)
        w.shot(name)
        w.act("Esc closes it", lambda: w.key("Escape"), least=2000)
        w.shot(name + "-closed")
    return play


def guild(w):
    # The HUD's 旅团 opens a menu beside the pointer: 旅团功能 opens the window.
    x, y = w.hud("旅团")
    w.act("the HUD's 旅团", lambda: w.click(x, y), box=(x - 100, y - 20, 260, 120), least=200)
    w.shot("guild-menu")
    w.act("旅团功能 opens the guild window", lambda: w.click(x + 46, y + 11), least=2000)
    w.shot("guild")
    w.act("Esc closes it", lambda: w.key("Escape"), least=2000)
    w.shot("guild-closed")


def leave(w, choice, name):
    w.act("设置 opens the system menu", lambda: w.click(*w.panel("设置")), least=2000)
    shown = w.act("离开游戏 offers the ways out beside the menu", lambda: w.click(400, 331),
                  box=(480, 200, 180, 170), least=2000)
    w.shot("leave")
    if not shown:
        return False
    # 选择角色, 返回登录 and 退出游戏 stand beside the menu.
    w.act(choice, lambda: w.click(564, {"选择角色": 254, "返回登录": 309}[choice]), least=20000)
    w.settle(timeout=5, most=20000)
    w.shot(name)
    return True


def back_to_selection(w):
    if not leave(w, "选择角色", "selection-again"):
        return
    in_again(w)


def in_again(w):
    """From the character selection into the town again, at the start."""
    characters(w)
    greeting(w)
    # The guide starts again with each entry.
    guide(w)


def back_to_login(w):
    # Without the way out, typing the account would go to the world as keys.
    if not leave(w, "返回登录", "login-again"):
        return
    log_in(w, "login-again-ready", required=False)
    groups(w)
    characters(w)
    greeting(w)
    guide(w)


# The club window at the window's top left: its friends entry's groups stand
# in the list between CLUB_LIST's rows, each a header bar of CLUB_GROUP's
# blue while it is closed; the guild entry's title and, once it is open, its
# 旅团功能 below the guild's list.
CLUB_LIST = (40, 120, 270)
CLUB_GROUP = (51, 85, 136)
CLUB_GUILD_TITLE = (100, 427)
CLUB_GUILD_FUNCTIONS = (62, 436)


def closed_groups(w):
    """The middles (y) of the closed group headers in the club's list, from the top."""
    x, top, height = CLUB_LIST
    column = colour_mask(w.grab((x, top, 1, height)), CLUB_GROUP, slack=4)
    runs, start = [], None
    for y, on in enumerate(column + b"\0"):
        if on and start is None:
            start = y
        elif not on and start is not None:
            if 8 <= y - start <= 20:
                runs.append(top + (start + y) // 2)
            start = None
    return runs


def club(w):
    """伙伴 opens the club on its friends entry with its groups closed; a click
    on each group's header lists its members; a click on the guild entry's
    title closes the friends and lists the guild's groups, and its 旅团功能
    opens the guild's functions."""
    w.act("伙伴 opens the club", lambda: w.click(*w.panel("伙伴")), least=2000)
    w.shot("club")
    club_box = (0, 0, 220, 490)
    groups = closed_groups(w)
    if not groups:
        w.fail("the club's friends entry shows no group")
    # From the bottom up: a group opening moves only the ones below it.
    for y in reversed(groups):
        w.act("a click on the group's header lists its members", lambda: w.click(CLUB_LIST[0] + 50, y),
              box=(0, CLUB_LIST[1], 220, CLUB_LIST[2]), least=50, tries=1)
    w.move(300, 300)
    w.settle(club_box, timeout=3)
    w.shot("club-groups")
    if w.act("a click on the guild entry's title lists the guild's groups", lambda: w.click(*CLUB_GUILD_TITLE),
             box=club_box, least=2000):
        w.move(300, 300)
        w.settle(club_box, timeout=3)
        w.shot("club-guild")
        if w.act("旅团功能 opens the guild's functions", lambda: w.click(*CLUB_GUILD_FUNCTIONS), least=2000):
            w.shot("club-guild-functions")
            w.act("Esc closes the guild's functions", lambda: w.key("Escape"), least=2000)
    w.act("Esc closes the club", lambda: w.key("Escape"), least=2000)


def party_menu(w):
    w.act("a right click on Ann's party row", lambda: w.click(60, 185, button=3), least=300)
    w.shot("party-menu")
    w.act("Esc closes the menu", lambda: w.key("Escape"), least=300)


def weather(w):
    # The weather button at the mini map's lower right.
    w.act("the mini map's weather button opens the report", lambda: w.click(w.w - 15, 157), least=2000)
    w.shot("weather-report")
    w.act("its x closes the report", lambda: w.click(589, 122), least=2000)


def hover(w, what, at, box, least=100):
    """The pointer brought over a place (from just beside it, as a hand comes)
    until the box shows what it opens there."""
    return w.act(what, lambda: (w.move(at[0] + 2, at[1] - 5), time.sleep(0.1), w.move(*at)), box=box, least=least)


def take_tool(w, at, box):
    """A click on a tool's button; its pressed look (or the pointer's tool) is
    waited for a moment, a click being taken at once when nothing shows."""
    before = w.grab(box)
    w.click(*at)
    w.wait_change(before, box, least=20, timeout=2)


def garden(w):
    """The garden full screen: a tool by its button, then a land. Lands, left
    to right: the to-plough land last (the lower right), the ripe land the top."""
    w.act("the HUD's 花园 opens the garden", lambda: w.click(*w.hud("花园")), least=20000, timeout=15)
    w.settle(timeout=4, most=3000)
    w.shot("garden")
    lands = (560, 320, 200, 100)
    tools = (200, 430, 400, 170)  # the tool bar at the bottom and what opens above it
    take_tool(w, (265, 561), tools)  # 犁地
    w.act("犁地, then a click on the last land ploughs it", lambda: w.click(660, 375), box=lands, least=100)
    w.move(600, 470)
    w.shot("garden-ploughed")
    # The pointer over 播种 shows the seed strip above it; its seed opens the estimate.
    hover(w, "the pointer over 播种 shows the seed strip", (330, 561), (200, 440, 200, 100))
    w.shot("garden-seeds")
    w.move(262, 490)
    if w.act("the seed opens its estimate", lambda: w.click(262, 490), box=(200, 100, 420, 380), least=2000):
        w.shot("garden-estimate")
        # Its 确定 takes the seed: the next land clicked is sown.
        w.act("the estimate's 确定 closes it", lambda: w.click(271, 456), box=(200, 100, 420, 380), least=2000)
        w.act("a click on the ploughed land sows it", lambda: w.click(660, 375), box=lands, least=100)
        w.move(600, 470)
        w.shot("garden-sown")
    # The pointer over 务农 shows its row of three; 浇水 takes the watering can.
    hover(w, "the pointer over 务农 shows its row", (395, 561), (280, 460, 240, 80))
    w.shot("garden-farm-row")
    w.move(345, 505)
    take_tool(w, (345, 500), tools)  # 浇水
    w.act("浇水, then a click on a land waters the lands", lambda: w.click(400, 235), box=(130, 130, 640, 290),
          least=100)
    w.move(600, 470)
    w.shot("garden-watered")
    take_tool(w, (460, 561), tools)  # 收获
    w.act("收获 on the ripe land shows the harvest", lambda: w.click(310, 185), box=(150, 60, 400, 200), least=100)
    w.move(600, 470)
    w.shot("garden-harvest")
    w.act("its x closes the garden", lambda: w.click(w.w - 25, 12), least=20000)
    weather(w)


def safe_pack(w):
    w.act("the HUD's 保保箱 offers its options", lambda: w.click(*w.hud("保保箱")), least=2000)
    w.shot("safe-pack-options")
    w.act("不绑定个人资料，直接打开保保箱 opens the pack", lambda: w.click(120, 242), least=2000)
    w.shot("safe-pack")
    # The pack (500 x 360) opens in the screen's middle, clear of the HUD's
    # panels and buttons: the × in its top strip puts it away.
    pack = ((w.w - 500) // 2, (w.h - 360) // 2, 500, 360)
    close = red_squares(w, (pack[0], pack[1], pack[2], 60))
    if not close:
        w.fail("the safe pack shows no ×")
        return
    w.act("its x closes the pack", lambda: w.click(*close[-1]), box=pack, least=2000)


def bag(w):
    w.act("B opens the bag and the hot items", lambda: w.key("b"), least=2000)
    w.shot("bag-hot-items")
    panel = (370, 30, 60, 340)
    w.act("更多 turns the hot items' page", lambda: w.click(392, 380), box=panel, least=200)
    w.shot("hot-items-page-2")
    w.act("更多 again turns back", lambda: w.click(392, 380), box=panel, least=200)
    # The question opens right of the panel, below the mini map (level with
    # the clicked item, its first at y 43, it would stand over the mini map
    # and the HUD's buttons), its 确定 at (28, 148).
    question = (428, 174, 260, 180)
    w.act("a click on a hot item asks whether to buy it", lambda: w.click(394, 58), box=question, least=500)
    # The pointer off the item: its tip goes.
    w.move(300, 420)
    w.settle(question, timeout=3)
    w.shot("hot-item-confirm")
    # The bought item comes into the bag's first empty slot (and a line into
    # the chat box): the bag, open at the window's top left, shows it.
    before = filled_slots(w, 0)
    if w.act("its 确定 buys it", lambda: w.click(question[0] + 60, question[1] + 160), box=question, least=500):
        if w.wait_for_quietly(lambda: filled_slots(w, 0) - before, 10):
            w.settle(timeout=3)
        else:
            w.fail("the bought item did not come into the bag's slots")
    w.shot("hot-item-bought")
    w.act("B closes the bag", lambda: w.key("b"), least=2000)
    w.shot("bag-closed")


def close_by_x(w, what, box):
    """Clicks the × (its red square) in the box; False when there is none."""
    found = red_squares(w, box)
    if not found:
        w.fail("%s: no × in the window" % what)
        return False
    return w.act("its × closes " + what, lambda: w.click(*found[0]), least=2000)


def restaurant(w):
    w.act("the HUD's 餐厅 opens the own restaurant", lambda: w.click(*w.hud("餐厅")), least=20000, timeout=15)
    w.settle(timeout=5, most=3000)
    w.shot("restaurant")
    # The champion's notice opens with it, its × at its top right.
    close_by_x(w, "the champion's notice", (600, 90, 140, 40))
    for caption, x, name in (("采购", 460, "restaurant-purchase"), ("厨房", 366, "restaurant-kitchen"),
                             ("厨师", 414, "restaurant-staff"), ("信息", 321, "restaurant-info")):
        if not w.act("%s opens its window" % caption, lambda: w.click(x, 579), least=2000):
            continue
        w.move(300, 540)
        w.settle(timeout=3)
        w.shot(name)
        # Its × (the bar's own × at the screen's top right is left alone);
        # the info window stands at the scene's top, its × some 35 px down.
        close_by_x(w, caption + "'s window", (0, 24, w.w, w.h - 144))
    # Its close button at the top right wears the OK look (确定); the × beside
    # it opens the big map's page.
    if not w.act("its close button closes the restaurant", lambda: w.click(w.w - 33, 14), least=20000, tries=1,
                 timeout=15):
        w.act("Esc closes the restaurant", lambda: w.key("Escape"), least=20000, timeout=15)
    w.shot("restaurant-closed")


LOVE_BOARD = (238, 153, 187)  # the board's pink


def love_board(w):
    # South of the entry: three legs of four tiles down, then the board two
    # tiles right and a tile up.
    for _ in range(3):
        walk_leg(w, 0, 4)
    found = w.blobs(LOVE_BOARD, w.world_box())
    if not found:
        w.shot("failed")
        w.fail("the love board is not on the screen")
        return
    bx, by = found[0][:2]
    ring = (bx - 120, by - 130, 240, 110)
    # Its ring around it: 发言 (or 读), 红豆糕, 销毁 and 说明, from the left.
    write, cake, destroy, explain = (bx - 74, by - 80), (bx - 24, by - 103), (bx + 31, by - 103), (bx + 81, by - 80)

    def open_ring(what):
        # The board takes a request at most every two seconds.
        time.sleep(2.5)
        w.move(bx, by)
        time.sleep(0.3)
        return w.act(what, lambda: w.click(bx, by, double=True), box=ring, least=300)

    if not open_ring("a double click on the board opens its ring"):
        return
    w.shot("love-board-ring")
    if w.act("发言 opens the message window", lambda: w.click(*write), least=2000):
        w.click(400, 214)
        w.type("love")
        w.click(400, 255)
        w.type("forever")
        w.settle(timeout=2)
        w.shot("love-board-message")
        w.act("its 确定 posts the message", lambda: w.click(346, 377), box=(200, 190, 400, 220), least=2000)
    if open_ring("a double click opens the written board's ring"):
        w.act("读 shows the message", lambda: w.click(*write), least=2000)
        w.shot("love-board-read")
        w.act("取消 closes it", lambda: w.click(446, 377), box=(200, 190, 400, 220), least=2000)
    if open_ring("a double click opens the ring for the cake"):
        w.act("红豆糕 puts a cake under it and the ring opens again", lambda: w.click(*cake), box=ring, least=300)
        w.shot("love-board-cake")
        w.act("说明 explains the board and counts the cake", lambda: w.click(*explain), least=2000)
        w.shot("love-board-explained")
        w.act("its 确定 closes it", lambda: w.click(393, 466), least=2000)
    if open_ring("a double click opens the ring to destroy"):
        w.act("销毁 asks for a confirmation", lambda: w.click(*destroy), least=2000)
        w.shot("love-board-destroy")
        w.act("the box's 确定 empties the board", lambda: w.click(339, 340), least=2000)
        w.shot("love-board-emptied")


def open_bag(w, what):
    """B opens the bag; its left edge, from its × (351 pixels right of it):
    the red square of the top strip that came with it (the prize exchange's
    own may stand there too, and the bag opens elsewhere beside it), or None."""
    strip = (0, 0, w.w, 30)
    # A window closing after the last click (the sale's 确定) changes the
    # screen too, and B typed while its edit still holds the keys goes there:
    # the screen settles first, and B is pressed again when no × came.
    w.settle(timeout=5)
    before = red_squares(w, strip)
    for attempt in range(2):
        if not w.act(what, lambda: w.key("b"), least=2000):
            return None
        w.settle(timeout=3)
        new = [b for b in red_squares(w, strip) if all(abs(b[0] - a[0]) > 6 for a in before)]
        if new:
            return new[0][0] - 351
    w.fail("%s: its × is not found" % what)
    return None


# The bag's first four rows of slots, from its left edge.
BAG_SLOTS = [(37 + 54 * c, 66 + 50 * r) for r in range(4) for c in range(6)]


def filled_slots(w, left):
    """The bag's slots (of BAG_SLOTS, the bag's left edge at `left`) that show
    an item: an item's picture is bright and coloured where an empty slot is
    dark (the world, seen through the bag's sheet, stays dim)."""
    x0, y0 = min(x for x, _ in BAG_SLOTS) - 12, min(y for _, y in BAG_SLOTS) - 12
    width, height = max(x for x, _ in BAG_SLOTS) + 12 - x0, max(y for _, y in BAG_SLOTS) + 12 - y0
    data = w.grab((left + x0, y0, width, height))[2]
    filled = set()
    for i, (x, y) in enumerate(BAG_SLOTS):
        at = [3 * ((y - y0 + dy) * width + x - x0 + dx) for dy in range(-12, 12) for dx in range(-12, 12)]
        pixels = [data[i:i + 3] for i in at]
        if sum(1 for p in pixels if max(p) >= 120 and max(p) - min(p) >= 60) >= 150:
            filled.add(i)
    return filled


def drag(w, start, to):
    """A press, the pointer moved with the button held in steps, the release."""
    w.move(*start)
    time.sleep(0.2)
    w.x("mousedown", "1")
    for i in range(1, 6):
        w.move(start[0] + (to[0] - start[0]) * i // 5, start[1] + (to[1] - start[1]) * i // 5)
        time.sleep(0.1)
    w.x("mouseup", "1")
    time.sleep(0.5)


def notary(w):
    # West of the love board (the step before leaves the player five tiles
    # under the board's row): legs of the walk to the tile whence the notary
    # stands four tiles right and one down, clear of the windows its links open.
    for leg in ((-4, -2), (-4, -2), (-4, -1), (-2, 0)):
        walk_leg(w, *leg)
    near = lambda x, y: (x + 256, y + 62)
    right = lambda npc, px, py: npc[0] > px + 64
    box = (0, 100, w.w - 60, w.h - 240)

    def talk(name):
        return talk_to(w, "the notary", near, NPC_WORDS, name, where=right, find_in=box)

    for round_ in (1, 2):
        # 购买点券: the second listing, 购买 and the box's 确定.
        if talk("notary-%d" % round_) and \
                w.act("购买点券 opens the coupon purchase", lambda: w.click(220, 82), least=2000):
            w.act("a click on the second listing marks it", lambda: w.click(167, 76), box=(40, 60, 340, 70), least=50)
            w.shot("notary-purchase-%d" % round_)
            w.act("购买 asks for a confirmation", lambda: w.click(216, 368), least=2000)
            w.act("the box's 确定 buys", lambda: w.click(339, 340), least=2000)
        # 出售点券: prices and counts of two faces, the total below, 确定.
        if talk("notary-sale-talk-%d" % round_) and \
                w.act("出售点券 opens the coupon sale", lambda: w.click(280, 82), least=2000):
            for x, y, text in ((91, 124, "1500"), (91, 155, "2"), (173, 124, "900"), (173, 155, "3")):
                w.click(x, y)
                time.sleep(0.3)
                w.key("End", *["BackSpace"] * 6)
                w.type(text)
            w.settle(timeout=2)
            w.shot("notary-sale-%d" % round_)
            w.act("its 确定 puts them up", lambda: w.click(271, 184), least=2000)
        # 兑换奖品: the ticket comes into the bag and the exchange opens; the
        # bag, dragged off the exchange by its top, gives the ticket to its slot.
        old = open_bag(w, "B opens the bag to see it before the ticket")
        if old is None:
            continue
        before = w.grab()
        w.act("B closes the bag", lambda: w.key("b"), least=2000)
        if not talk("notary-prize-talk-%d" % round_) or \
                not w.act("兑换奖品 opens the prize exchange", lambda: w.click(341, 82), least=2000):
            continue
        left = open_bag(w, "B opens the bag")
        if left is None:
            continue
        after = w.grab()

        def changed(slot):
            """How many of a slot's pixels differ between the bag before the
            ticket and the bag now, each where it stood."""
            def at(origin):
                x, y = origin + slot[0], slot[1]
                return [3 * ((y + dy) * w.w + x + dx) for dy in range(-8, 9, 2) for dx in range(-8, 9, 2)]
            return sum(1 for i, j in zip(at(old), at(left)) if before[2][i:i + 3] != after[2][j:j + 3])

        slot = max(BAG_SLOTS, key=changed)
        if changed(slot) < 10:
            w.fail("no ticket came into the bag")
            continue
        # The exchange (270 x 290) opens in the screen's middle, under the
        # bag and the hot items beside it: dragged by its top, right of them
        # and below the mini map (its panel ends at y 172), clear of both.
        ex, ey = (w.w - 270) // 2, (w.h - 290) // 2
        to, ty = left + 370 + 58 + 4, max(ey, 176)
        before_drag = w.grab((to, ty, 270, 290))
        drag(w, (ex + 250, ey + 6), (to + 250, ty + 6))
        if not w.wait_change(before_drag, (to, ty, 270, 290), least=5000, timeout=5):
            w.fail("the exchange dragged by its top did not move")
            continue
        ex, ey = to, ty
        exchange = (ex, ey, 270, 290)
        w.shot("notary-exchange-%d" % round_)
        ticket = (left + slot[0], slot[1])
        w.act("a click on the ticket takes it", lambda: w.click(*ticket), box=(ticket[0] - 20, ticket[1] - 20, 40, 40),
              least=30)
        w.act("the ticket dropped into the slot shows the prizes", lambda: w.click(ex + 43, ey + 222), box=exchange,
              least=300)
        w.act("a click on the second prize marks it", lambda: w.click(ex + 102, ey + 43), box=(ex + 60, ey, 90, 90),
              least=20)
        w.move(ex + 160, ey + 320)
        w.settle(exchange, timeout=3)
        w.shot("notary-prizes-%d" % round_)
        w.act("确定 exchanges the ticket for the prize", lambda: w.click(ex + 82, ey + 268), box=exchange, least=1000)
        w.act("B closes the bag", lambda: w.key("b"), least=2000)


# The capsule machines' choice and a machine each fill an 800 x 600 window in
# the middle of the screen; their places, from its top left: the choice's
# first machine (普通扭蛋机), the machine's 开始扭蛋, its handle and its outlet.
CAPSULE_FIRST_MACHINE = (125, 260)
CAPSULE_START = (254, 369)
CAPSULE_HANDLE = (63, 196, 60, 60)
CAPSULE_OUTLET = (148, 390, 48, 48)


def capsules(w):
    """The HUD's 扭蛋 opens the choice of machines; the first opens the
    machine, whose 开始扭蛋 turns its handle (for some three seconds), then
    drops the capsule at the outlet; its × closes it."""
    w.act("the HUD's 扭蛋 offers the machines", lambda: w.click(*w.hud("扭蛋")), least=2000)
    w.shot("capsule-machines")
    ox, oy = (w.w - 800) // 2, (w.h - 600) // 2
    at = lambda place: (ox + place[0], oy + place[1]) + tuple(place[2:])
    if not w.act("普通扭蛋机 opens its machine", lambda: w.click(*at(CAPSULE_FIRST_MACHINE)), least=20000):
        close_by_x(w, "the machines' choice", (0, 0, w.w, w.h - 120))
        return
    # The pointer off the prizes (over one it shows the prize's tip).
    w.move(*at((100, 540)))
    w.settle(timeout=3)
    w.shot("capsule-machine")
    handle, outlet = at(CAPSULE_HANDLE), at(CAPSULE_OUTLET)
    still = w.grab(outlet)
    if w.act("开始扭蛋 turns the handle", lambda: w.click(*at(CAPSULE_START)), box=handle, least=100, tries=2):
        w.shot("capsule-turning")
        # The capsule shows at the outlet for a moment once the handle stops:
        # the shot is the screen where it has changed most.
        dropped = lambda frame: w.differing(still, w.crop(frame, outlet))
        if not shoot_best(w, "capsule-dropped", dropped, 100, 20):
            w.fail("no capsule dropped at the outlet after the turn")
    close_by_x(w, "the capsule machine", (0, 0, w.w, w.h - 120))
    w.shot("capsule-machine-closed")


# The README's steps ("### The demo road"), each labelled with its number. They
# come in the README's order but where a step needs the player where another
# leaves it: the house (15) is entered from the start, before the village head
# (9) and the envoy (12) walk the player to them; the fight (5) takes the player
# to the field, so it comes after the steps played in the town, and the way out
# and back in (11) then brings the player to the start for the love board (18)
# and the notary (19). The quizzes (22) are the village head's, played beside him.
# The bulletins (10) come with the entry and stand less than a minute: they are
# shot right after the way in.
ROAD = [
    ("1 the way in: the login screen, account and password", login),
    ("1 the way in: the server groups", groups),
    ("1 the way in: the character selection", characters),
    ("1 the way in: the greeting", greeting),
    ("1 the way in: the newcomer's guide, 包裹 then 人物", guide),
    ("10 bulletins", bulletins),
    ("2 walking and the mini map", walk_east),
    ("3 Ann's menu and the trade", ann_menu),
    ("3 Ann's look and wardrobe", ann_look),
    ("4 chat, the / list and the face picker", chat),
    ("6 skills F1-F7 and the skill window", skills),
    ("7 小屋 (the house's notice)", house_notice),
    ("8 设置 and the settings twice", settings),
    ("15 the house: door, lamp, out", house),
    ("9 the village head and the story", village_head),
    ("22 the quizzes of the village head's second page", quizzes),
    ("12 the guild envoy", envoy),
    ("12 the guild window from the HUD", guild),
    ("13 friends and the club", club),
    ("14 Ann's party menu", party_menu),
    ("16 the garden and the weather report", garden),
    ("17 the restaurant and its sub-windows", restaurant),
    ("20 the bag and the hot items", bag),
    ("21 the safe pack", safe_pack),
    ("5 the fight to the herb", fight),
    ("11 离开游戏: 选择角色 and in again", back_to_selection),
    ("11 离开游戏: 返回登录 and a second login", back_to_login),
    ("18 the love board's four entries", love_board),
    ("19 the notary: purchase, sale and prize exchange, twice", notary),
    ("22 the capsule machines", capsules),
]

"""The README's demo road, step by step, for walk.py.

Each step acts as a player would (a click at a place of the window, a key, a
typed line), waits for the screen to answer and keeps a screenshot. Places are
window coordinates of the demo's 800 x 600 layout, or figures found on the
screen by their colours.
"""
import os
import time

from walk import ANN, CLOSE_RED, HERB, LAMP, MONSTER, NPC, PLAYER, TILE_H, TILE_W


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


def find_ann(w):
    # Ann stands where she is put, a few tiles west of the start, while the
    # earlier steps take the player elsewhere: she may be under the chat box or
    # the panel. She is looked for in the whole window and, if she is not in
    # the world's part, the player walks towards her, a few tiles a leg.
    for leg in range(6):
        found = w.blobs(ANN)
        if not found:
            break
        ax, ay = found[0][:2]
        if inside(w.world_box(), ax, ay):
            return ax, ay
        px, py = w.player()
        dx = max(-3, min(3, round((ax - px) / TILE_W)))
        dy = max(-3, min(3, round((ay - py) / TILE_H)))
        if not dx and not dy:
            break
        w.click(*w.tile(dx, dy))
        w.settle(w.world_box(), timeout=5, most=3000)
    w.fail("Ann is not on the screen")
    return None


def ann_menu(w):
    at = find_ann(w)
    if not at:
        return
    w.act("Shift + right click on Ann", lambda: w.click(*at, button=3, mods=("shift",)), least=300)
    w.shot("ann-menu")
    w.act("Esc closes Ann's menu", lambda: w.key("Escape"), least=300)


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


def skills(w):
    # A click on the player's own tile gives the world the keys.
    w.click(*w.tile(0, 0))
    aim = w.tile(1, 1)
    w.move(*aim)
    time.sleep(0.2)
    before = w.grab(w.world_box())
    w.key("F1")
    if w.wait_change(before, w.world_box(), least=300, timeout=5):
        w.shot("skill-f1")
    else:
        w.fail("F1 showed nothing")
    for key in ("F2", "F3", "F4", "F5", "F6", "F7"):
        w.key(key)
        time.sleep(0.4)
    w.shot("skill-f7")
    w.settle(w.world_box(), timeout=4, most=3000)
    w.act("技能 opens the skill window", lambda: w.click(*w.panel("技能")), least=2000)
    w.shot("skill-window")
    w.act("技能 closes the skill window", lambda: w.click(*w.panel("技能")), least=2000)


def details_close(w):
    """The × of the house's 详细信息 window at the window's top right (its red
    square), or None when the window is not open."""
    found = w.blobs(CLOSE_RED, (w.w - 200, 0, 200, 40), step=2)
    return found[0][:2] if found else None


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


def talk_to(w, what, near, box, name, where=lambda npc, px, py: True):
    """Clicks the NPC nearest to the place `near` (a function of the player's
    place) until its words open in the box; NPCs wander, so it is found anew
    for each try."""
    for attempt in range(8):
        px, py = w.player()
        npcs = [b for b in w.blobs(NPC, w.world_box()) if where(b, px, py)]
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
# The words' window: its dark blue ground fills most of the box.
WORDS_BLUE = ((0, 45), (40, 62), (70, 92))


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
    w.act("听村长介绍奥维世界 plays the story", lambda: w.click(250, 82), least=20000)
    w.settle(timeout=4, most=20000)
    w.shot("story")
    w.act("a right click skips the story", lambda: w.click(400, 300, button=3), least=20000)
    w.shot("story-skipped")


def envoy(w):
    # North-west of the start: the naming dialogue of a new guild.
    if talk_to(w, "the guild envoy", lambda x, y: (x - 192, y - 96), NPC_WORDS, "envoy",
               where=lambda npc, px, py: npc[1] < py - 16):
        # The naming dialogue's 取消, then the words' x.
        w.act("取消 closes the naming dialogue", lambda: w.click(504, 424), box=(240, 135, 310, 320), least=2000)
        if not w.act("Esc closes the envoy's words", lambda: w.key("Escape"), box=NPC_WORDS, least=2000, tries=1):
            w.act("the x closes the envoy's words", lambda: w.click(458, 38), box=NPC_WORDS, least=2000)
        w.shot("envoy-closed")


def herbs(w):
    """The herbs on the ground: blobs of the herb's blue that two grabs half a
    second apart both show at one place (a strike's flash of that blue passes)."""
    first = w.blobs(HERB, w.world_box(), step=1)
    if not first:
        return []
    time.sleep(0.5)
    return [b for b in w.blobs(HERB, w.world_box(), step=1)
            if any(abs(b[0] - a[0]) <= 8 and abs(b[1] - a[1]) <= 8 for a in first)]


def fight(w):
    # The monster nearest the player, struck until it falls (three hits) and
    # its herb lies on its tile; each click walks up to it first. It is found
    # anew near its last place. The player then steps onto the herb's tile (the
    # game walks a player to what lies beside it), so the fallen monster and its
    # herb may lie under the player's figure: one monster fewer on the screen
    # counts as a fall as well.
    target = None
    fell = False
    for strike in range(10):
        if herbs(w):
            fell = True
            break
        if not w.wait_for("the player's figure", lambda: w.blobs(PLAYER, w.world_box()), 10):
            return
        px, py = w.player()
        monsters = w.blobs(MONSTER, w.world_box())
        if not monsters:
            w.click(*w.tile(3, 0))
            w.settle(w.world_box(), timeout=5, most=3000)
            continue
        aim = target or (px, py)
        mx, my = min(monsters, key=lambda b: abs(b[0] - aim[0]) + abs(b[1] - aim[1]))[:2]
        w.click(mx, my)
        time.sleep(0.5)
        w.shot("fight-%d" % (strike + 1))
        w.settle(w.world_box(), timeout=4, most=1500)
        # Counted with the pointer off the field: the figure under it is drawn lighter.
        w.move(*w.tile(-3, -3))
        w.settle(w.world_box(), timeout=3, most=1500)
        if len(w.blobs(MONSTER, w.world_box())) < len(monsters):
            fell = True
            break
        # The player stands still at the middle: the monster's place moves only as it does.
        target = (mx, my)
    w.move(*w.tile(-3, -3))
    w.settle(w.world_box(), timeout=4, most=1500)
    w.shot("fight-end")
    if not fell:
        w.fail("no monster fell and no herb lies on the ground after the fight")
        return
    found = herbs(w)
    if found:
        hx, hy = found[0][:2]
        # A click on the herb walks to it; the backquote picks up what lies next to the player.
        w.act("a click on the herb and the backquote pick it up",
              lambda: (w.click(hx, hy), time.sleep(1.5), w.key("grave")), box=(hx - 12, hy - 12, 24, 24), least=20,
              tries=1)
    else:
        px, py = w.player()
        w.act("the backquote picks up the herb under the player", lambda: w.key("grave"),
              box=(px - 40, py - 40, 80, 110), least=20, tries=1)
    w.settle(w.world_box(), timeout=4, most=1500)
    w.shot("herb-picked")
    w.act("F10 opens the bag", lambda: w.key("F10"), least=2000)
    w.shot("bag-herb")
    w.act("F10 closes the bag", lambda: w.key("F10"), least=2000)


def bulletins(w):
    w.shot("bulletins")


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
    characters(w)
    greeting(w)
    # The guide starts again with each entry.
    guide(w)


def back_to_login(w):
    # Without the way out, typing the account would go to the world as keys.
    if not leave(w, "返回登录", "login-again"):
        return
    log_in(w, "login-again-ready", required=False)
    w.wait_for("the group 晨曦 again", lambda: w.pixel(340, 185)[2] > 120, 30)
    w.shot("groups-again")


def club(w):
    w.act("伙伴 opens the club", lambda: w.click(*w.panel("伙伴")), least=2000)
    w.shot("club")
    w.act("Esc closes the club", lambda: w.key("Escape"), least=2000)


def party_menu(w):
    w.act("a right click on Ann's party row", lambda: w.click(60, 185, button=3), least=300)
    w.shot("party-menu")
    w.act("Esc closes the menu", lambda: w.key("Escape"), least=300)


def bag(w):
    w.act("B opens the bag and the hot items", lambda: w.key("b"), least=2000)
    w.shot("bag-hot-items")
    w.act("B closes the bag", lambda: w.key("b"), least=2000)
    w.shot("bag-closed")


ROAD = [
    ("1 the login screen: account and password", login),
    ("2 the server groups", groups),
    ("3 the character selection", characters),
    ("4 the greeting", greeting),
    ("4 the newcomer's guide: 包裹, then 人物", guide),
    ("5 Ann's menu", ann_menu),
    ("8 the house (its door a step left of the start)", house),
    ("6 the village head and the story", village_head),
    ("7 the guild envoy", envoy),
    ("5 a walk", walk_east),
    ("6 chat", chat),
    ("6 skills", skills),
    ("6 the house's notice", house_notice),
    ("6 the system menu and the settings", settings),
    ("6 bulletins", bulletins),
    ("7 the guild window", guild),
    ("7 the club", club),
    ("7 Ann's party menu", party_menu),
    ("9 the garden", hud("花园", "garden")),
    ("10 the restaurant", hud("餐厅", "restaurant")),
    ("12 the bag and the hot items", bag),
    ("5 Ann's look", ann_look),
    ("6 the fight", fight),
    ("离开游戏: 选择角色 and in again", back_to_selection),
    ("离开游戏: 返回登录 and a second login", back_to_login),
]

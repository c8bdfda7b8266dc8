"""Drags in the gallery: what moves, and what must not be clicked by it."""

import unittest

import driver


def gallery():
    return driver.Game("--scene", "Gallery/Gallery", "--size", "540x960", program="stage")


def center(game, path):
    x, y, width, height = game.find(path)[0]["rect"]
    return round(x + width / 2), round(y + height / 2)


class Dragging(driver.PlayTest):
    def test_a_drag_from_a_button_scrolls_and_does_not_click(self):
        with gallery() as game:
            game.do("wait 0.1")
            x, y = center(game, "Buy/Default")
            game.do(f"drag {x} {y} {x} {y - 100}", "wait 1")
            self.assertAlmostEqual(center(game, "Buy/Default")[1], y - 100, delta=1)

            game.do(f"drag {x} {y - 100} {x} {y + 300}", "wait 1")
            self.assertAlmostEqual(center(game, "Buy/Default")[1], y, delta=1, msg="it springs back to its top")
            self.assertNotIn("clicked", game.log)

    def test_the_end_of_the_list_can_be_reached_and_used(self):
        with gallery() as game:
            game.do("wait 0.1", "drag 10 900 10 200", "wait 1", "tap Last", "tap Feedback")
            game.do("type one", "key Return", "type two", "key UpArrow", "key Home", "type >")
            self.assertEqual(game.text("Feedback/View/Label"), ">one\ntwo")
            self.assertEqual(game.find("Tabs"), [])
            game.do(*["key End", "key Return", "type more and more"] * 3, "screenshot end.png")
            self.assertTrue(game.find("Feedback/View/Label/Caret"))
            self.assertIn("clicked Last", game.log)

    def test_a_slider_follows_the_finger_past_its_end_and_the_list_stays(self):
        with gallery() as game:
            game.do("wait 0.1")
            x, y = center(game, "Music/Track/Thumb")
            game.do(f"drag {x} {y} 530 {y - 80}")
            self.assertTrue(game.log.rstrip().endswith("Music = 100"))
            self.assertEqual(center(game, "Music/Track/Thumb")[1], y)


unittest.main()

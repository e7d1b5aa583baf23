#!/usr/bin/env python3
"""The check that the program and its page agree on their calls finds each
kind of disagreement, and finds none in the game's own sources."""
import os
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'web'))
import check_page_calls  # noqa: E402

PAGE_JS = '''
  function startTick(tick, period) { program.game.tick(tick); }
  const page = {
    width: () => canvas.width,
    // a comment, with a comma
    fill(x, y, w, h, colour) { context.fillRect(x, y, w, h); },
    startTick,
    log: say,
  };
  function say(warning, line) {}
  program.game.press(x, y, 'touch');
'''

CPP = '''
EM_JS(int, page_width, (), { return Module.page.width(); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int c), { Module.page.fill(x, y, w, h, [c, c, c]); });
EM_JS(void, page_start_tick, (const char* t, int p), { Module.page.startTick(UTF8ToString(t), p); });
EM_JS(void, page_log, (bool w, const char* l), { Module.page.log(w, UTF8ToString(l)); });
EM_JS(void, calls, (), {
    Module.game = {
        tick(name) { Module._pilora_tick(text(name)); },
        press(x, y, pointer) { Module._pilora_press(x, y, text(pointer)); },
    };
});
EMSCRIPTEN_KEEPALIVE void pilora_tick(const char* tick) {}
EMSCRIPTEN_KEEPALIVE void pilora_press(int x, int y, const char* pointer) {}
'''


def problems(page_js=PAGE_JS, cpp=CPP):
    return check_page_calls.disagreements(page_js, [cpp])


class Agreement(unittest.TestCase):
    def test_agreeing_sides_pass(self):
        self.assertEqual(problems(), [])

    def test_each_disagreement_is_found(self):
        cases = [
            ('a page call the page lacks', PAGE_JS, CPP.replace('Module.page.width()', 'Module.page.height()'),
             'the program calls height'),
            ('a page call with an argument too many', PAGE_JS,
             CPP.replace('Module.page.startTick(UTF8ToString(t), p)', 'Module.page.startTick(UTF8ToString(t), p, 1)'),
             'startTick with 3 arguments'),
            ('a page method named after a function with other parameters',
             PAGE_JS.replace('function say(warning, line)', 'function say(line)'), CPP, 'log with 2 arguments'),
            ('a game call the program lacks', PAGE_JS.replace('program.game.press', 'program.game.tap'), CPP,
             'page.js calls tap'),
            ('a game call with an argument too few', PAGE_JS.replace("press(x, y, 'touch')", 'press(x, y)'), CPP,
             'press with 2 arguments'),
            ('an exported function with other parameters', PAGE_JS,
             CPP.replace('pilora_press(int x, int y, const char* pointer)', 'pilora_press(int x, int y)'),
             'pilora_press with 3 arguments'),
            ('an exported function that is not there', PAGE_JS,
             CPP.replace('EMSCRIPTEN_KEEPALIVE void pilora_tick', 'void pilora_tick'), 'calls pilora_tick, which'),
        ]
        for what, page_js, cpp, said in cases:
            with self.subTest(what):
                found = problems(page_js, cpp)
                self.assertTrue(any(said in p for p in found), found)

    def test_the_games_sources_agree(self):
        with open(os.path.join(ROOT, 'web', 'page', 'page.js'), encoding='utf-8') as f:
            page_js = f.read()
        texts = []
        for name in ('page_calls.cpp', 'main.cpp'):
            with open(os.path.join(ROOT, 'web', name), encoding='utf-8') as f:
                texts.append(f.read())
        self.assertEqual(check_page_calls.disagreements(page_js, texts), [])
        # And the check read them: every call of each side was seen.
        self.assertGreater(len(check_page_calls.calls('\n'.join(texts), 'Module.page.')), 20)
        self.assertGreater(len(check_page_calls.calls(page_js, 'program.game.')), 10)


if __name__ == '__main__':
    unittest.main()

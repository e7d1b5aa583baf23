// The game as a screen reader finds it in the page, read through Chromium's
// own accessibility tree (what the browser hands a screen reader): the
// board's item names the target, the cursor's tile is the focused item after
// an arrow, the new target is named after Space takes the apex, a falling
// tile is said at once with its key, and a loss puts the lament in the tree.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { centreOf, launch, openGame, scriptDeal, serve, state, waitInPage } from './browser.mjs';

// The apex a panda (face 4), tile 1 a lion (face 6), every other tile a cat:
// taking the apex makes tile 1's face the target (the scripted draws after
// the deal go round the slots from 0).
const PANDA_APEX = [4, 6, ...new Array(34).fill(0)];
const ALL_CATS = new Array(36).fill(0);

// The tree's nodes a screen reader meets, with each node's texts.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('Accessibility.enable');
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored);
  } finally {
    await cdp.detach();
  }
}

function textsOf(node) {
  return [node.name, node.description, node.value]
    .map((field) => (field && field.value !== undefined ? String(field.value) : ''))
    .filter((text) => text !== '');
}

function treeSays(nodes, words) {
  return nodes.some((node) => textsOf(node).some((text) => text.includes(words)));
}

function property(node, name) {
  return (node.properties || []).find((p) => p.name === name);
}

// The name of the focused item: the focused node's, or its active descendant's.
function focusedNames(nodes) {
  const names = [];
  for (const node of nodes) {
    const focused = property(node, 'focused');
    if (!focused || focused.value.value !== true) continue;
    names.push(...textsOf(node));
    const active = property(node, 'activedescendant');
    for (const related of (active && active.value.relatedNodes) || []) {
      const target = nodes.find((n) => n.backendDOMNodeId === related.backendDOMNodeId);
      if (target) names.push(...textsOf(target));
    }
  }
  return names;
}

async function clickTile(page, index) {
  const s = await state(page);
  const at = await centreOf(page, s.tiles[index].box);
  await page.mouse.click(at.x, at.y);
}

// The lines a live region holds.
function saidIn(page, region) {
  return page.evaluate((id) => [...document.getElementById(id).children].map((p) => p.textContent), region);
}

describe('a screen reader', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server.stop();
  });

  test('hears the target, the cursor on the apex and the new target after Space', async () => {
    const browser = await launch();
    try {
      await scriptDeal(browser.context, PANDA_APEX);
      const page = await browser.context.newPage();
      const seen = await openGame(page, server.address);
      let tree = await accessibilityTree(page);
      const board = tree.find((node) => node.role && node.role.value === 'application');
      assert.ok(board, 'the board is an item of its own');
      assert.equal(board.name.value, 'pilora');
      assert.ok(treeSays(tree, '目標：パンダ'), 'the target is named');
      assert.ok(treeSays(tree, '獲得ポイント：0'), 'the score is named');
      assert.equal(tree.filter((node) => node.role && node.role.value === 'option').length, 36);

      await page.keyboard.press('ArrowDown'); // the cursor shows on the apex
      tree = await accessibilityTree(page);
      const focused = focusedNames(tree);
      assert.ok(focused.some((name) => name.startsWith('パンダ、上から1段目')), 'the apex: ' + focused.join(' | '));
      // The cursor's moves are the focused item's name, never a line of their own.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowUp');
      assert.deepEqual(await saidIn(page, 'said-polite'), ['新しいゲーム。目標：パンダ']);

      await page.keyboard.press('Space');
      await waitInPage(page, () => window.pilora.state().score === 1);
      tree = await accessibilityTree(page);
      assert.ok(treeSays(tree, '目標：ライオン'), 'the new target is named');
      assert.equal(tree.filter((node) => node.role && node.role.value === 'option').length, 35);
      // Said once, politely: the take, the score and the new target.
      assert.deepEqual(await saidIn(page, 'said-polite'), [
        '新しいゲーム。目標：パンダ',
        'パンダを取りました。獲得ポイント：1。目標：ライオン',
      ]);
      assert.deepEqual(await saidIn(page, 'said-assertive'), []);
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('hears a tile fall at once and the lament of the loss', async () => {
    const browser = await launch();
    try {
      await scriptDeal(browser.context, ALL_CATS);
      const page = await browser.context.newPage();
      await openGame(page, server.address);
      for (const tile of [0, 35, 1]) await clickTile(page, tile); // tile 8 loses both supports
      await waitInPage(page, () => window.pilora.state().lament.visible, null, 10000);
      const lament = (await state(page)).lament.text;
      assert.deepEqual(await saidIn(page, 'said-assertive'), ['ねこが落ちています！Zキーで取って！']);
      const polite = await saidIn(page, 'said-polite');
      assert.equal(polite[polite.length - 1], '落としてしまいました。' + lament);
      const tree = await accessibilityTree(page);
      assert.ok(treeSays(tree, lament), 'the lament is in the tree');
    } finally {
      await browser.close();
    }
  });
});

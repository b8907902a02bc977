'use strict';
// The demo host's page: the last exchanges and the warehouse's tables, read from /state every
// few seconds. Everything shown comes from the terminals' requests and goes into the page as
// text (textContent), never as markup.

const refreshMs = 2000;
let shownState = '';
let newestShown = 0;

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// The body indented, its members in the order the terminal or the host wrote them; a body that
// is not JSON (an HTTP error's text) as it came.
function pretty(body) {
  try {
    return JSON.stringify(JSON.parse(body), null, 2);
  } catch (e) {
    return body;
  }
}

function outcomeClass(x) {
  if (x.status !== 200) return 'error';
  return x.outcome.startsWith('refused') ? 'refused' : 'ok';
}

function body(title, className, text) {
  const part = element('div', 'body');
  part.append(element('h3', '', title), element('pre', className, pretty(text)));
  return part;
}

function exchange(x) {
  const article = element('article', 'exchange ' + outcomeClass(x));
  if (x.number > newestShown && newestShown > 0) article.classList.add('new');
  article.dataset.number = x.number;
  const head = element('header');
  head.append(element('span', 'time', x.time.replace('T', ' ')), element('span', 'user', x.user),
              element('span', 'path', x.path), element('span', 'outcome', x.outcome),
              element('span', 'ms', x.milliseconds.toFixed(1) + ' ms'));
  const bodies = element('div', 'bodies');
  bodies.append(body('Request', 'request', x.request), body('Answer, HTTP ' + x.status, 'answer', x.answer));
  article.append(head, bodies);
  return article;
}

function table(t) {
  const section = element('section', 'table');
  section.id = 'table-' + t.table;
  section.append(element('h3', '', t.title + ' (' + t.table + ')'));
  if (t.error) {
    section.append(element('p', 'error', t.error));
  } else if (t.rows.length === 0) {
    section.append(element('p', 'empty', 'No rows.'));
  } else {
    const grid = element('table');
    const head = grid.createTHead().insertRow();
    for (const column of t.columns) head.append(element('th', '', column));
    const rows = grid.createTBody();
    for (const values of t.rows) {
      const row = rows.insertRow();
      for (const value of values) row.append(element('td', '', value));
    }
    section.append(grid);
  }
  return section;
}

function show(state) {
  const exchanges = document.getElementById('exchanges');
  if (state.exchanges.length === 0)
    exchanges.replaceChildren(element('p', 'empty', 'No request yet: log in on a terminal.'));
  else
    exchanges.replaceChildren(...state.exchanges.map(exchange));
  newestShown = state.exchanges.length ? state.exchanges[0].number : newestShown;
  document.getElementById('tables').replaceChildren(...state.tables.map(table));
}

async function refresh() {
  const status = document.getElementById('status');
  try {
    const response = await fetch('state', {cache: 'no-store'});
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const text = await response.text();
    // Drawn again only when something changed, so a selection or a scrolled table stays.
    if (text !== shownState) {
      show(JSON.parse(text));
      shownState = text;
    }
    status.textContent = 'Updated at ' + new Date().toLocaleTimeString() + ', every ' + refreshMs / 1000 + ' s.';
    status.className = '';
  } catch (e) {
    status.textContent = 'The demo host does not answer (' + e.message + '); trying again.';
    status.className = 'error';
  }
  setTimeout(refresh, refreshMs);
}

refresh();

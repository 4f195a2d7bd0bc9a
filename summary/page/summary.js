(function () {
  'use strict';
  var table = document.getElementById('host-table');
  var body = table.tBodies[0];
  var rows = Array.prototype.slice.call(body.rows);
  var texts = rows.map(function (row) { return row.textContent.toLowerCase(); });
  var filter = document.getElementById('filter');
  var verdict = document.getElementById('verdict-filter');
  var check = document.getElementById('check-filter');
  var shown = document.getElementById('shown');
  var collator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });

  function apply() {
    var words = filter.value.trim().toLowerCase();
    var count = 0;
    rows.forEach(function (row, i) {
      var visible = (!verdict.value || row.dataset.verdict === verdict.value) &&
          (!check.value || row.dataset.checks.split('\n').indexOf(check.value) >= 0) &&
          (!words || texts[i].indexOf(words) >= 0);
      row.hidden = !visible;
      if (visible) { count += 1; }
    });
    shown.textContent = count + ' of ' + rows.length + ' hosts shown';
  }

  function key(row, column) {
    var cell = row.cells[column];
    return cell.hasAttribute('data-sort') ? cell.getAttribute('data-sort') : cell.textContent;
  }

  function sortBy(header, column, numeric) {
    var descending = header.getAttribute('aria-sort') === 'ascending';
    var sorted = rows.map(function (row, i) { return { row: row, i: i }; });
    sorted.sort(function (a, b) {
      var x = key(a.row, column);
      var y = key(b.row, column);
      var order;
      if (numeric) {
        var m = x === '' ? Infinity : Number(x);
        var n = y === '' ? Infinity : Number(y);
        order = m === n ? 0 : (m < n ? -1 : 1);
      } else {
        order = collator.compare(x, y);
      }
      if (descending) { order = -order; }
      return order !== 0 ? order : a.i - b.i;
    });
    sorted.forEach(function (entry) { body.appendChild(entry.row); });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (other) {
      other.setAttribute('aria-sort', 'none');
    });
    header.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
  }

  Array.prototype.forEach.call(table.tHead.rows[0].cells, function (header, column) {
    header.querySelector('button').addEventListener('click', function () {
      sortBy(header, column, header.dataset.type === 'number');
    });
  });
  Array.prototype.forEach.call(document.querySelectorAll('.bar-row'), function (bar) {
    function choose() {
      verdict.value = bar.dataset.verdict || '';
      check.value = bar.dataset.check || '';
      filter.value = '';
      apply();
      table.scrollIntoView({ block: 'start' });
    }
    bar.addEventListener('click', choose);
    bar.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); choose(); }
    });
  });
  filter.addEventListener('input', apply);
  verdict.addEventListener('change', apply);
  check.addEventListener('change', apply);
  apply();
}());

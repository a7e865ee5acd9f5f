<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Sonorith</title>
<style>
body { margin: 0; padding: 0 10px; height: 100%; font: 12px 'DejaVu Sans', sans-serif; color: #24384d;
       background: linear-gradient(#eef4fa, #dde8f3); display: flex; align-items: center; white-space: nowrap; overflow: hidden; }
b { color: #1f5f8b; }
</style>
</head><body>
<span><b>Sonorith</b> &mdash; practise a little every day: listen, repeat, record yourself and compare<span id="word"></span>.</span>
<script>
var word = new URLSearchParams(location.search).get('word');
if (word) document.getElementById('word').textContent = ' \u2014 today: \u201c' + word + '\u201d';
</script>
</body></html>

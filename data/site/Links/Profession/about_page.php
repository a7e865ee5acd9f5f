<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>About Sonorith</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>About Sonorith</h1>
<p>Sonorith is a tutor of English pronunciation. Practise a little every day.</p>
</body></html>

<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Find words</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>Find words</h1>
<p>Type a pattern such as <b>th*</b> or <b>?a?</b> and search: every recording whose name matches is listed. Add words to your learning list and review them on the days the list suggests.</p>
</body></html>

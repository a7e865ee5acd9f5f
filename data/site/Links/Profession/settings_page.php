<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Settings</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>Settings</h1>
<p>Choose the colours of the lessons and word lists, a skin, the size of the letters, and where your own sound folders are. Every change is saved at once.</p>
</body></html>

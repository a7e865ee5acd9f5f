<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Online resources</title>
<link rel="stylesheet" href="../style.css">
</head><body>
<h1>Online resources</h1>
<p>The buttons above this pane open dictionaries, pictures, example sentences and translations for the current word when you are online.</p>
<p class="note">This demo installation works offline; the resource pages are not included.</p>
</body></html>

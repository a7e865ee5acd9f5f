<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Online resources</title>
<style>
body { font-family: 'DejaVu Sans', sans-serif; color: #24384d; background: #f7f9fc; margin: 18px 24px; line-height: 1.45; }
h1 { font-size: 20px; color: #1f5f8b; margin: 0 0 8px 0; }
h2 { font-size: 15px; color: #1f5f8b; margin: 14px 0 4px 0; }
p, li { font-size: 13px; }
.key { display: inline-block; border: 1px solid #9fb3c8; border-radius: 3px; padding: 0 4px; background: #fff; font-size: 12px; }
.note { background: #eaf2fa; border-left: 4px solid #7aa7cf; padding: 6px 10px; }
</style>
</head><body>
<h1>Online resources</h1>
<p>The buttons above this pane open dictionaries, pictures, example sentences and translations for the current word when you are online.</p>
<p class="note">This demo installation works offline; the resource pages are not included.</p>
</body></html>

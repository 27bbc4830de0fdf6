// Copying and sharing, each saying what happened: "Copied" only for a copy
// that was made.
const $ = (id) => document.getElementById(id);

// The old way, where the clipboard is not offered (a page from a file):
// whether the browser copied.
function copyBySelection(text) {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.append(area);
  area.select();
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch {
    copied = false;
  }
  area.remove();
  return copied;
}

export async function copy(text, what) {
  let copied = true;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    copied = copyBySelection(text);
  }
  $('copied').textContent = copied ? `Copied ${what}.` : 'This browser did not let the page copy: select the text and copy it yourself.';
}

// On a phone the address bar is out of sight: the system's share sheet
// where there is one, else the clipboard.
export async function shareLink() {
  const url = location.href;
  if (typeof navigator.share === 'function') {
    try {
      await navigator.share({ title: document.title, url });
      $('copied').textContent = 'Shared the link.';
      return;
    } catch (error) {
      if (error.name === 'AbortError') return;  // the person closed the sheet
    }
  }
  await copy(url, 'the link');
}
